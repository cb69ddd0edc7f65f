#pragma once

#include <array>
#include <cstddef>

namespace tzq
{
// The neck the fingering search works on: six strings, twenty frets, standard open pitches.
class FretboardSetup
{
public:
    static constexpr int kNumStrings = 6;
    static constexpr int kNumFrets = 20;
    // By string number minus one: string 1 (high E) first.
    static constexpr std::array<int, kNumStrings> kStandardOpenMidiByString { 64, 59, 55, 50, 45, 40 };

    FretboardSetup();

    void setStandardTuning();

    int getNumStrings() const { return numStrings; }
    int getNumFrets() const { return numFrets; }

    // Strings 1..6; 0 for any other string number.
    int getOpenMidi (int stringNumber) const;

private:
    int numStrings = kNumStrings;
    int numFrets = kNumFrets;
    std::array<int, kNumStrings> openMidiByString {};
};
} // namespace tzq
