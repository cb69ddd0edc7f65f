/*
 * Keeps a toggle button and a snap widget in step with the state tree. The controls start from the
 * stored values, then user input is written to the state and the tree's change callback updates
 * them, so a change made elsewhere reaches them the same way.
 */
#include "products/crv/OptionsDrawer.h"

#include "engine/gfx/FontTable.h"
#include "products/crv/Constants.h"

namespace crv
{
OptionsDrawer::OptionsDrawer (State stateToUse)
    : state (std::move (stateToUse)),
      tree (state.getTree()),
      snapWidget (SnapSettings::fromString (state.getSnapSettingsText()), [this] (const SnapSettings& settings) {
          // Setting a property to an equal value sends no change message, so a repeated write of
          // the same settings ends here.
          tree.setProperty (State::snapSettings, settings.toString(), nullptr);
      })
{
    automationButton.text = "Include CC Automation";
    automationButton.mode = GadgetButton::Mode::toggle;
    automationButton.onClick = [this] { state.setIncludeAutomation (! state.getIncludeAutomation()); };
    automationButton.setPressed (state.getIncludeAutomation());
    addAndMakeVisible (automationButton);
    addAndMakeVisible (snapWidget);
    tree.addListener (this);
}

OptionsDrawer::~OptionsDrawer()
{
    tree.removeListener (this);
}

void OptionsDrawer::valueTreePropertyChanged (juce::ValueTree& changed, const juce::Identifier& key)
{
    // A tree listener also hears property changes in child trees, which are not the drawer's
    // settings.
    if (changed != tree)
        return;
    if (key == State::includeAutomation)
        automationButton.setPressed (state.getIncludeAutomation());
    else if (key == State::snapSettings)
        snapWidget.syncFrom (SnapSettings::fromString (state.getSnapSettingsText()));
}

void OptionsDrawer::paint (juce::Graphics& g)
{
    const auto w = getWidth();
    g.setColour (Constants::kDrawerBackground);
    g.fillRect (1, 1, std::max (w - 2, 0), std::max (getHeight() - 2, 0));
    g.setColour (Constants::kDrawerLabelColor);
    g.setFont (gfx::getFont (gfx::fontStyle (25)));
    g.drawText ("OPTIONS", juce::Rectangle<int> (20, 20, w - 40, 20), juce::Justification::centredLeft);
    g.drawText ("IMPORT QUANTIZE", juce::Rectangle<int> (20, 95, w - 40, 20), juce::Justification::centredLeft);
}

void OptionsDrawer::resized()
{
    const auto w = getWidth();
    automationButton.setBounds (20, 50, w - 40, 30);
    // The label painted at y 95 is 20 high, so the widget starts 5 pixels below it; move both
    // together.
    snapWidget.setBounds (20, 120, w - 40, 30);
}
} // namespace crv
