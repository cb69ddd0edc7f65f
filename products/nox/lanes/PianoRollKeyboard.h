#pragma once

#include "products/nox/lanes/LaneControl.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace nox::roll
{
class IRollPort;

// A drawn piano keyboard beside a piano roll, following its port's vertical scroll and zoom:
// each black key covers its pitch's row, the seven white keys of an octave share its twelve
// rows, and each C key's bottom lies on its row's bottom. It takes no mouse input.
class PianoRollKeyboard : public juce::Component
{
public:
    explicit PianoRollKeyboard (IRollPort& port);

    void paint (juce::Graphics& g) override;
    void resized() override;

    // Ascending.
    const std::vector<int>& getBlackKeys() const { return blackKeys; }
    const std::vector<int>& getWhiteKeys() const { return whiteKeys; }

    // The C key's label: C-1 for pitch 0, C4 for 60.
    static juce::String cLabel (int pitch);

private:
    std::vector<int> blackKeys;
    std::vector<int> whiteKeys;
    IRollPort& port;
    // Kept, never shown.
    LaneControl laneControl;
};
} // namespace nox::roll
