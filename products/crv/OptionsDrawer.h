#pragma once

#include "engine/gadget/GadgetButton.h"
#include "products/crv/SnapSettingsWidget.h"
#include "products/crv/State.h"

namespace crv
{
// The content of the window's right drawer: whether fetches bring controller texts along,
// and the import grid. Both write the state tree and follow it.
class OptionsDrawer : public juce::Component, public juce::ValueTree::Listener
{
public:
    explicit OptionsDrawer (State state);
    ~OptionsDrawer() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& key) override;

    GadgetButton& getAutomationButton() { return automationButton; }
    SnapSettingsWidget& getSnapWidget() { return snapWidget; }

private:
    State state;
    juce::ValueTree tree;
    GadgetButton automationButton;
    SnapSettingsWidget snapWidget;
};
} // namespace crv
