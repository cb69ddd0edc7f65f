#pragma once

#include "products/otq/ChordSuffix.h"

#include <vector>

namespace otq
{
// A chord's suffixes in the order the host gave them; duplicates and unknown suffixes stay.
// Its text form is the host texts joined by "," (an unknown suffix writes an empty item).
class ChordSuffixList
{
public:
    static const juce::String kSeparator;

    void addSuffix (ChordSuffix suffix) { suffixes.push_back (suffix); }

    const std::vector<ChordSuffix>& getSuffixes() const { return suffixes; }

    // Each host text looked up exactly; texts the table lacks become unknown suffixes.
    static ChordSuffixList fromSibeliusStringList (const std::vector<juce::String>& texts);

    // Reads the text form back: every item between commas, empty ones included, is trimmed,
    // lower-cased and looked up. The empty text gives the empty list.
    static ChordSuffixList fromString (const juce::String& text);

    juce::String toString() const;

private:
    std::vector<ChordSuffix> suffixes;
};
} // namespace otq
