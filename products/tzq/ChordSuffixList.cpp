/*
 * Builds a chord's suffix list either from the host's tokens or from the text of a chord name, and
 * writes it back as joined tokens.
 */
#include "products/tzq/ChordSuffixList.h"

namespace tzq
{
namespace
{
// Bounds the work on a long text of unknown characters.
constexpr int maxTailParseSteps = 64;
} // namespace

ChordSuffixList ChordSuffixList::fromSibeliusStringList (const std::vector<juce::String>& tokens)
{
    ChordSuffixList list;
    for (const auto& token : tokens)
        list.addSuffix (ChordSuffix::fromSibeliusString (token));
    return list;
}

ChordSuffixList ChordSuffixList::fromChordSymbolTail (const juce::String& tail)
{
    ChordSuffixList list;
    auto rest = tail.trim().toLowerCase();
    const auto& tokens = ChordSuffix::allSibeliusTokenStringsLongestFirst();

    // Each step removes at least one character, and whatever is left after the last step is
    // ignored.
    for (int step = 0; step < maxTailParseSteps && rest.isNotEmpty(); ++step)
    {
        bool matched = false;
        for (const auto& token : tokens)
        {
            // "m7b5" gives "m7", then "b5"; "7/g" gives "7" and "/", and the "g" is skipped.
            if (rest.startsWith (token))
            {
                list.addSuffix (ChordSuffix::fromSibeliusString (token));
                rest = rest.substring (token.length()).trim();
                matched = true;
                // The remaining text must be tried from the longest token again.
                break;
            }
        }

        if (! matched)
            rest = rest.substring (1).trim();
    }

    if (list.suffixes.empty())
        list.addSuffix (ChordSuffix::maj);
    return list;
}

void ChordSuffixList::addSuffix (ChordSuffix suffix)
{
    suffixes.push_back (suffix);
}

juce::String ChordSuffixList::toString() const
{
    juce::StringArray tokens;
    // Empty tokens keep their place: seven, none, flat5 is written "7,,b5".
    for (const auto& suffix : suffixes)
        tokens.add (ChordSuffix::toSibeliusString (suffix.getId()));
    return tokens.joinIntoString (kSeparator);
}
} // namespace tzq
