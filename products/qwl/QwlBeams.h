#pragma once

#include <juce_core/juce_core.h>

namespace qwl
{
// How many beams the notes of a written-out glissando get: 0 "Beams2" to 3 "Beams5".
class QwlBeams
{
public:
    enum Value
    {
        beams2 = 0,
        beams3 = 1,
        beams4 = 2,
        beams5 = 3,
    };

    QwlBeams (int v = beams4) : value (v) {}

    // Any text other than the four names reads as "Beams4".
    static QwlBeams fromString (juce::String text);
    // The empty text for a value outside 0..3.
    juce::String toString() const;

    int value;
};
} // namespace qwl
