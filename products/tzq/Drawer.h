#pragma once

#include "engine/gadget/GadgetButton.h"
#include "products/tzq/GuitarTuningWidget.h"
#include "products/tzq/State.h"

#include <array>

namespace tzq
{
// The voicing window's side drawer: the tuning per string and six common tunings.
class Drawer : public juce::Component
{
public:
    struct Preset
    {
        const char* name;
        const char* notes; // the string names from low to high
        std::array<int, 6> pitches; // string 1 first
    };

    static const std::array<Preset, 6> presets;

    explicit Drawer (State state);

    // Sets strings 1 to 6 to the pitches (string 1 first) and writes the tuning back.
    void applyPreset (const std::array<int, 6>& pitches);

    GadgetButton& getPresetButton (size_t index) { return presetButtons[index]; }
    GuitarTuningWidget& getTuningWidget() { return tuningWidget; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    State state;
    std::array<GadgetButton, 6> presetButtons;
    GuitarTuningWidget tuningWidget;
    juce::Rectangle<int> tuningCaption;
    juce::Rectangle<int> presetsCaption;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Drawer)
};
} // namespace tzq
