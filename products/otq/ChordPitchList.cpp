/*
 * Converts a chord's pitches between numbers and comma-joined text, keeping their order and count.
 */
#include "products/otq/ChordPitchList.h"

#include "engine/utils/LeadingInt.h"
#include "engine/utils/VarInt.h"

namespace otq
{
ChordPitchList::ChordPitchList (const juce::Array<juce::var>& values)
{
    for (const auto& v : values)
        pitches.push_back (VarInt::read (v));
}

ChordPitchList ChordPitchList::fromString (const juce::String& text)
{
    juce::StringArray tokens;
    tokens.addTokens (text, ",", "");

    ChordPitchList list;
    // No item is skipped, so positions survive: "60,,67" becomes 60, 0, 67, and toString then
    // writes "60,0,67".
    for (const auto& token : tokens)
        list.pitches.push_back (LeadingInt::wrapped (token));
    return list;
}

juce::String ChordPitchList::toString() const
{
    juce::StringArray texts;
    for (int p : pitches)
        texts.add (juce::String (p));
    return texts.joinIntoString (",");
}
} // namespace otq
