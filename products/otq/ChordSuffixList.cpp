/*
 * Builds suffix lists from host texts or from stored text and writes them back as text.
 */
#include "products/otq/ChordSuffixList.h"

namespace otq
{
// Used for writing only; fromString names its own comma, so the two must be changed together.
const juce::String ChordSuffixList::kSeparator (",");

ChordSuffixList ChordSuffixList::fromSibeliusStringList (const std::vector<juce::String>& texts)
{
    ChordSuffixList list;
    for (const auto& text : texts)
        list.addSuffix (ChordSuffix (ChordSuffix::fromSibeliusString (text)));
    return list;
}

ChordSuffixList ChordSuffixList::fromString (const juce::String& text)
{
    ChordSuffixList list;
    // Lower-casing works because every text in the table is lower case. "Maj7, foo,b9" gives the
    // ids 7, 0 and 23, whereas fromSibeliusStringList would not recognise "Maj7".
    for (const auto& token : juce::StringArray::fromTokens (text, ",", ""))
        list.addSuffix (ChordSuffix (ChordSuffix::fromSibeliusString (token.trim().toLowerCase())));
    return list;
}

juce::String ChordSuffixList::toString() const
{
    juce::StringArray texts;
    for (const auto& suffix : suffixes)
        texts.add (ChordSuffix::toSibeliusString (suffix.getId()));
    return texts.joinIntoString (kSeparator);
}
} // namespace otq
