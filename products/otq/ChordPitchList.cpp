#include "products/otq/ChordPitchList.h"

namespace otq
{
ChordPitchList::ChordPitchList (const juce::Array<juce::var>& values)
{
    for (const auto& v : values)
        pitches.push_back ((int) v);
}

ChordPitchList ChordPitchList::fromString (const juce::String& text)
{
    juce::StringArray tokens;
    tokens.addTokens (text, ",", "");

    ChordPitchList list;
    for (const auto& token : tokens)
        list.pitches.push_back (token.getIntValue());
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
