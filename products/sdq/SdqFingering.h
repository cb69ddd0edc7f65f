#pragma once

#include "products/sdq/SdqHolePosition.h"

#include <juce_core/juce_core.h>

#include <map>

namespace sdq
{
// Which holes of a flute are open, covered or half-covered, by index from the mouthpiece
// (0, drawn at the top). A hole not set counts as open. The text form has one character per
// hole, "1" covered, "0" open, "H" half-covered, and always six characters.
class SdqFingering
{
public:
    static constexpr int textHoleCount = 6;

    // One hole per character, blanks included: "H" half-covered, "1" covered, anything else
    // open. Only the upper-case "H" counts.
    static SdqFingering fromString (const juce::String& text);

    // Holes 0 to 5, whatever the flute: a longer text loses its tail, a shorter one gains "0"s.
    juce::String toString() const;

    SdqHolePosition getHolePosition (int index) const;
    void setHolePosition (int index, SdqHolePosition position);

    bool operator== (const SdqFingering& other) const { return toString() == other.toString(); }

private:
    std::map<int, SdqHolePosition> holes;
};
} // namespace sdq
