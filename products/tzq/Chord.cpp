/*
 * Turns the host's chord reply into properties of a CHORD tree and reads the pitches back out of
 * it. Suffixes and pitches are kept as comma-joined text, built by ChordSuffixList and
 * ChordPitchList, and getMidiPitches parses the pitch text again on each call. When the reply's
 * suffix field holds no tokens, the suffixes are worked out from the chord's name.
 */
#include "products/tzq/Chord.h"

#include "products/tzq/ChordPitchList.h"
#include "products/tzq/ChordSuffixList.h"

namespace tzq
{
const juce::Identifier Chord::type { "CHORD" };
const juce::Identifier Chord::name { "name" };
const juce::Identifier Chord::chromaticRoot { "chromaticRoot" };
const juce::Identifier Chord::diatonicRoot { "diatonicRoot" };
const juce::Identifier Chord::chromaticBass { "chromaticBass" };
const juce::Identifier Chord::diatonicBass { "diatonicBass" };
const juce::Identifier Chord::barId { "barId" };
const juce::Identifier Chord::pos { "pos" };
const juce::Identifier Chord::suffixList { "suffixList" };
const juce::Identifier Chord::pitchList { "pitchList" };

namespace
{
// The text after the root letter and its flats and sharps, or the whole name when it does not
// start with a note letter.
juce::String tailAfterRoot (const juce::String& chordName)
{
    if (chordName.isEmpty())
        return {};

    const auto first = juce::CharacterFunctions::toUpperCase (chordName[0]);
    if (first < 'A' || first > 'G')
        return chordName;

    // Every "b" or "#" right after the letter belongs to the root: "Bbm7" leaves "m7", and "Db5"
    // leaves "5", not "b5".
    int start = 1;
    while (start < chordName.length() && (chordName[start] == 'b' || chordName[start] == '#'))
        ++start;
    return chordName.substring (start);
}
} // namespace

Chord::Chord() : tree (type)
{
}

void Chord::loadFromSibeliusChordInfo (const juce::var& reply)
{
    if (! reply.isObject())
        return;

    auto replyName = reply.getProperty ("chordNameAsPlainText", {}).toString().trim();
    if (replyName.isEmpty())
        replyName = reply.getProperty ("name", {}).toString().trim();
    if (replyName.isNotEmpty())
        tree.setProperty (name, replyName, nullptr);

    // The keys serve as the reply's field names too. No undo manager is passed, so the changes
    // cannot be undone, and each value that differs notifies the tree's listeners at once.
    for (const auto* key : { &chromaticRoot, &diatonicRoot, &chromaticBass, &diatonicBass, &barId, &pos })
        if (reply.hasProperty (*key))
            tree.setProperty (*key, reply[*key], nullptr);

    if (reply.hasProperty (suffixList))
    {
        std::vector<juce::String> tokens;
        if (const auto* elements = reply[suffixList].getArray())
            for (const auto& element : *elements)
                tokens.push_back (element.toString());

        if (! tokens.empty())
        {
            tree.setProperty (suffixList, ChordSuffixList::fromSibeliusStringList (tokens).toString(), nullptr);
        }
        else
        {
            // Reached for an empty list or a value that is no array. A reply without a name falls
            // back on the one already in the tree.
            const auto nameForTail = replyName.isNotEmpty() ? replyName : tree[name].toString();
            tree.setProperty (suffixList,
                              ChordSuffixList::fromChordSymbolTail (tailAfterRoot (nameForTail)).toString(),
                              nullptr);
        }
    }

    // An empty array clears the stored pitches; a missing field leaves them.
    if (const auto* pitches = reply[pitchList].getArray())
        tree.setProperty (pitchList, ChordPitchList (*pitches).toString(), nullptr);
}

std::vector<int> Chord::getMidiPitches() const
{
    return ChordPitchList::fromString (tree[pitchList].toString()).getPitches();
}
} // namespace tzq
