/*
 * Converts chord pitches between the host's array, a vector of integers and comma-joined text,
 * keeping order and duplicates.
 */
#include "products/tzq/ChordPitchList.h"

#include "engine/utils/LeadingInt.h"
#include "engine/utils/VarInt.h"

namespace tzq
{
ChordPitchList::ChordPitchList (const juce::Array<juce::var>& elements)
{
    pitches.reserve ((size_t) elements.size());
    for (const auto& element : elements)
        pitches.push_back (VarInt::read (element));
}

ChordPitchList ChordPitchList::fromString (const juce::String& text)
{
    ChordPitchList list;
    const auto pieces = juce::StringArray::fromTokens (text, ",", "");
    // No piece is dropped, so the count follows the commas: "60,,67" gives 60, 0, 67.
    for (const auto& piece : pieces)
        list.pitches.push_back (LeadingInt::wrapped (piece));
    return list;
}

juce::String ChordPitchList::toString() const
{
    juce::StringArray texts;
    for (auto pitch : pitches)
        texts.add (juce::String (pitch));
    return texts.joinIntoString (",");
}
} // namespace tzq
