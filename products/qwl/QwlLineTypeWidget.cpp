#include "products/qwl/QwlLineTypeWidget.h"

#include "products/qwl/QwlConstants.h"

#include <EmbeddedResources.h>

namespace qwl
{
QwlLineTypeWidget::QwlLineTypeWidget (QwlState stateToShare) : state (std::move (stateToShare)), listenedTree (state.getTree())
{
    using namespace embedded::resources;
    images[0] = juce::ImageCache::getFromMemory (qwl_line_style_straight_png, (int) qwl_line_style_straight_pngSize);
    images[1] = juce::ImageCache::getFromMemory (qwl_line_style_wavy_png, (int) qwl_line_style_wavy_pngSize);
    images[2] = juce::ImageCache::getFromMemory (qwl_line_style_gliss_png, (int) qwl_line_style_gliss_pngSize);

    for (int t = 0; t < (int) buttons.size(); ++t)
    {
        auto& button = buttons[(size_t) t];
        button.text = {};
        button.mode = GadgetButton::Mode::toggle;
        button.activeColour = Constants::kDrawerButtonColor;
        button.onMouseDown = [this, t] {
            listenedTree.setProperty (QwlState::lineType, QwlLineType (t).toString(), nullptr);
        };
        // The wavy and straight pictures keep a wide margin; the word "gliss." fills more.
        button.onPaint = [this, &button, t] (juce::Graphics& g) {
            const auto inset = t == QwlLineType::gliss ? 2 : 8;
            const auto area = button.getLocalBounds().reduced (juce::jmin (inset, button.getWidth() / 2),
                                                               juce::jmin (inset, button.getHeight() / 2));
            if (images[(size_t) t].isValid() && ! area.isEmpty())
                g.drawImage (images[(size_t) t], area.toFloat());
        };
        addAndMakeVisible (button);
    }
    buttons[0].setRoundBorders (true, false, false, true);
    buttons[1].setRoundBorders (false, false, false, false);
    buttons[2].setRoundBorders (false, true, true, false);
    syncFromState();
    listenedTree.addListener (this);
}

QwlLineTypeWidget::~QwlLineTypeWidget()
{
    listenedTree.removeListener (this);
}

void QwlLineTypeWidget::syncFromState()
{
    const auto lit = state.getLineType().value;
    for (int t = 0; t < (int) buttons.size(); ++t)
        buttons[(size_t) t].setPressed (t == lit);
}

void QwlLineTypeWidget::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    if (tree == listenedTree && property == QwlState::lineType)
        syncFromState();
}

void QwlLineTypeWidget::resized()
{
    const auto q = getWidth() / 3;
    for (int t = 0; t < (int) buttons.size(); ++t)
        buttons[(size_t) t].setBounds (t * q, 0, q, getHeight());
}
} // namespace qwl
