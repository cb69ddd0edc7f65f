#pragma once

#include "products/sdq/SdqPreferences.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace sdq
{
// The name of the user's preset file in the preset drawer, without its last extension; greyed
// while the factory preset is in use.
class PresetManagerCurrentLabel : public juce::Component, private juce::ValueTree::Listener
{
public:
    explicit PresetManagerCurrentLabel (SdqPreferences preferences);
    ~PresetManagerCurrentLabel() override;

    // Hides the component's own setEnabled: the label only looks disabled.
    void setEnabled (bool shouldBeEnabled);
    bool isLabelEnabled() const { return enabled; }

    // What the label shows: the file's name less its last extension, empty without a file.
    juce::String getShownName() const;

    void paint (juce::Graphics& g) override;

private:
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    SdqPreferences preferences;
    juce::ValueTree listenedTree;
    bool enabled = true;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetManagerCurrentLabel)
};
} // namespace sdq
