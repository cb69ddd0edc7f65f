#include "products/qwl/QwlBeamsWidget.h"

#include "products/qwl/QwlConstants.h"

namespace qwl
{
QwlBeamsWidget::QwlBeamsWidget (QwlState stateToShare) : state (std::move (stateToShare)), listenedTree (state.getTree())
{
    for (int k = 0; k < (int) buttons.size(); ++k)
    {
        auto& button = buttons[(size_t) k];
        button.text = {};
        button.mode = GadgetButton::Mode::toggle;
        button.activeColour = Constants::kDrawerButtonColor;
        button.onMouseDown = [this, k] {
            listenedTree.setProperty (QwlState::beams, QwlBeams (k).toString(), nullptr);
        };
        // A stem with two to five beams from its top; five are thinner to fit.
        button.onPaint = [&button, k] (juce::Graphics& g) {
            const auto c = (float) ((button.getWidth() - 10) / 2);
            g.setColour (juce::Colours::black);
            g.fillRect (c, 5.0f, 1.0f, 48.0f);
            if (k < 3)
                for (int bar = 0; bar < k + 2; ++bar)
                    g.fillRect (c, 5.0f + 6.0f * (float) bar, 10.0f, 4.0f);
            else
                for (int bar = 0; bar < 5; ++bar)
                    g.fillRect (c, 5.0f + 4.75f * (float) bar, 10.0f, 3.0f);
        };
        addAndMakeVisible (button);
    }
    buttons.front().setRoundBorders (true, false, false, true);
    buttons[1].setRoundBorders (false, false, false, false);
    buttons[2].setRoundBorders (false, false, false, false);
    buttons.back().setRoundBorders (false, true, true, false);
    syncFromState();
    listenedTree.addListener (this);
}

QwlBeamsWidget::~QwlBeamsWidget()
{
    listenedTree.removeListener (this);
}

void QwlBeamsWidget::syncFromState()
{
    const auto lit = state.getBeams().value;
    for (int k = 0; k < (int) buttons.size(); ++k)
        buttons[(size_t) k].setPressed (k == lit);
}

void QwlBeamsWidget::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    if (tree == listenedTree && property == QwlState::beams)
        syncFromState();
}

void QwlBeamsWidget::resized()
{
    const auto q = getWidth() / 4;
    for (int k = 0; k < (int) buttons.size(); ++k)
        buttons[(size_t) k].setBounds (k * q, 0, q, getHeight());
}
} // namespace qwl
