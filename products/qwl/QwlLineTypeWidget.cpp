/*
 * Sets up a choice row over "lineType" and has each button paint a picture of its line. Names and
 * values both go through QwlLineType, so the texts offered here are the ones fromString()
 * recognises. Names, pictures and buttons share one order, the numeric value of the line type.
 */
#include "products/qwl/QwlLineTypeWidget.h"

#include <EmbeddedResources.h>

namespace qwl
{
QwlLineTypeWidget::QwlLineTypeWidget (QwlState state)
    : QwlChoiceRow (state, QwlState::lineType,
                    { QwlLineType (QwlLineType::straight).toString(), QwlLineType (QwlLineType::wavy).toString(),
                      QwlLineType (QwlLineType::gliss).toString() },
                    [] (const juce::String& text) { return QwlLineType::fromString (text).value; })
{
    using namespace embedded::resources;
    images[0] = juce::ImageCache::getFromMemory (qwl_line_style_straight_png, (int) qwl_line_style_straight_pngSize);
    images[1] = juce::ImageCache::getFromMemory (qwl_line_style_wavy_png, (int) qwl_line_style_wavy_pngSize);
    images[2] = juce::ImageCache::getFromMemory (qwl_line_style_gliss_png, (int) qwl_line_style_gliss_pngSize);

    for (int t = 0; t < getNumButtons(); ++t)
    {
        auto& button = getButton (t);
        // The wavy and straight pictures keep a wide margin; the word "gliss." fills more.
        button.onPaint = [this, &button, t] (juce::Graphics& g) {
            const auto inset = t == QwlLineType::gliss ? 2 : 8;
            // The inset is capped at half the button's size: a button 10 wide gets 5 rather than
            // 8, which leaves an empty area, and the test below then draws nothing.
            const auto area = button.getLocalBounds().reduced (juce::jmin (inset, button.getWidth() / 2),
                                                               juce::jmin (inset, button.getHeight() / 2));
            if (images[(size_t) t].isValid() && ! area.isEmpty())
                g.drawImage (images[(size_t) t], area.toFloat());
        };
    }
}
} // namespace qwl
