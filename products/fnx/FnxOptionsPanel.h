#pragma once

#include "engine/ui/Combo.h"
#include "products/fnx/FnxState.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace fnx
{
// The export options in the stem window's drawer: file format, bit depth or (for MP3) bit
// rate, and sample rate. A pick is written into the options tree at once, and the drop-downs
// show what the tree holds.
class FnxOptionsPanel : public juce::Component, public juce::ValueTree::Listener
{
public:
    explicit FnxOptionsPanel (FnxState options);
    ~FnxOptionsPanel() override;

    void syncFromState();
    void adaptFormToFormat();

    void resized() override;
    void paint (juce::Graphics& g) override;
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    ui::Combo& getFormatCombo() { return formatCombo; }
    ui::Combo& getBitDepthCombo() { return bitDepthCombo; }
    ui::Combo& getBitRateCombo() { return bitRateCombo; }
    ui::Combo& getSampleRateCombo() { return sampleRateCombo; }
    juce::String getSecondLabel() const { return secondLabel; }

private:
    void bind (ui::Combo& combo, const juce::Identifier& key);

    FnxState options;
    juce::ValueTree optionsTree; // the handle listened on
    ui::Combo formatCombo, bitDepthCombo, bitRateCombo, sampleRateCombo;
    juce::String secondLabel;
};
} // namespace fnx
