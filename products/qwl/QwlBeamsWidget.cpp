/*
 * Sets up the choice buttons for the beam setting and paints their faces. The names come from
 * QwlBeams in enum order, so a button's index is also the value the reader returns, and the number
 * of beams drawn is that index plus two.
 */
#include "products/qwl/QwlBeamsWidget.h"

namespace qwl
{
namespace qwl_beams_widget
{
juce::StringArray beamNames()
{
    juce::StringArray names;
    for (int k = QwlBeams::beams2; k <= QwlBeams::beams5; ++k)
        names.add (QwlBeams (k).toString());
    return names;
}
} // namespace qwl_beams_widget

QwlBeamsWidget::QwlBeamsWidget (QwlState state)
    : QwlChoiceRow (state, QwlState::beams, qwl_beams_widget::beamNames(), [] (const juce::String& text) {
          return QwlBeams::fromString (text).value;
      })
{
    for (int k = 0; k < getNumButtons(); ++k)
    {
        auto& button = getButton (k);
        // A stem with two to five beams from its top; five are thinner to fit.
        button.onPaint = [&button, k] (juce::Graphics& g) {
            // Centres the 10 wide beams, with the stem at their left edge: a button 60 wide gives
            // 25.
            const auto c = (float) ((button.getWidth() - 10) / 2);
            g.setColour (juce::Colours::black);
            g.fillRect (c, 5.0f, 1.0f, 48.0f);
            // Both spacings end at 27: four beams start at 5, 11, 17 and 23 and are 4 high, five
            // start at 5 to 24 and are 3 high.
            if (k < 3)
                for (int bar = 0; bar < k + 2; ++bar)
                    g.fillRect (c, 5.0f + 6.0f * (float) bar, 10.0f, 4.0f);
            else
                for (int bar = 0; bar < 5; ++bar)
                    g.fillRect (c, 5.0f + 4.75f * (float) bar, 10.0f, 3.0f);
        };
    }
}
} // namespace qwl
