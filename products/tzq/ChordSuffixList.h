#pragma once

#include "products/tzq/ChordSuffix.h"

#include <vector>

namespace tzq
{
// The suffixes of one chord, in the order they were read. Duplicates and `none` are kept.
class ChordSuffixList
{
public:
    static constexpr const char* kSeparator = ",";

    ChordSuffixList() = default;

    // One suffix per host token; a text that is no token gives `none`.
    static ChordSuffixList fromSibeliusStringList (const std::vector<juce::String>& tokens);

    // Reads the text that follows a chord's root ("m7b5", "7/g"): lower-cased, then the longest
    // token at the front is taken again and again; characters no token starts with are skipped.
    // Nothing recognised (or an empty text) means a plain major chord.
    static ChordSuffixList fromChordSymbolTail (const juce::String& tail);

    void addSuffix (ChordSuffix suffix);

    const std::vector<ChordSuffix>& getSuffixes() const { return suffixes; }

    // The written tokens joined by kSeparator; `none` writes an empty token.
    juce::String toString() const;

    bool operator== (const ChordSuffixList&) const = default;

private:
    std::vector<ChordSuffix> suffixes;
};
} // namespace tzq
