#pragma once

#include "products/nox/lanes/AuMod.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <map>

namespace nox
{
class INoxara;
}

namespace nox::au::pref
{
// One row of the automation preferences page: one automation tab's show flag, controller,
// colour preset and label.
class AuTabPanel : public juce::Component
{
public:
    AuTabPanel (int index, INoxara& noxara);

    void loadValues (const AuMod::AuLaneConfig& config);
    void clearValues();
    // The lane id is left 0: the page numbers the rows.
    AuMod::AuLaneConfig toLaneConfig() const;

    void resized() override;
    void paint (juce::Graphics& g) override;

    juce::ToggleButton& getShowToggle() { return showToggle; }
    juce::ComboBox& getControllerBox() { return controllerBox; }
    juce::TextEditor& getLabelEditor() { return labelEditor; }
    juce::ComboBox& getPresetBox() { return presetBox; }

private:
    std::map<juce::String, int> columns;
    juce::ToggleButton showToggle;
    juce::ComboBox controllerBox;
    juce::TextEditor labelEditor;
    juce::ComboBox presetBox;
    int index;
    INoxara& noxara;
};
} // namespace nox::au::pref
