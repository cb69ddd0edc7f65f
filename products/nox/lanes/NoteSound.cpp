/*
 * Collects one text record per changed note in a single growing string. addNote() picks the
 * phantom or the written layout, and both helpers put a comma before their value, so each record
 * can start with its bare kind letter.
 */
#include "products/nox/lanes/NoteSound.h"

#include "products/nox/core/actions/DataStr.h"

namespace nox::actions
{
namespace
{
void appendNoteSoundField (std::string& text, const juce::ValueTree& tree, const juce::Identifier& use,
                           const juce::Identifier& value)
{
    text += ',';
    if (static_cast<bool> (tree[use]))
        appendDecimal (text, static_cast<int> (tree[value]));
    else
        text += 'F';
}

void appendNoteSoundDecimal (std::string& text, int value)
{
    text += ',';
    appendDecimal (text, value);
}
} // namespace

juce::String NoteSound::addNote (Note& note)
{
    const auto& tree = note.tree;

    if (! dataStr.empty())
        dataStr += ';';

    if (note.isPhantom())
    {
        // The stored phantomIdf gives the old place and the tree the new one: a note moved in bar
        // 3 from pos 0 to 480 carries 3,0 first and 3,480 later.
        const auto idf = Note::PhantomIdf::fromString (tree[Note::phantomIdf].toString());
        dataStr += 'C';
        appendNoteSoundDecimal (dataStr, note.getStaffId());
        appendNoteSoundDecimal (dataStr, idf.barId);
        appendNoteSoundDecimal (dataStr, idf.pos);
        appendNoteSoundDecimal (dataStr, static_cast<int> (tree[Note::pitch]));
        appendNoteSoundDecimal (dataStr, idf.dur);
        appendNoteSoundDecimal (dataStr, static_cast<int> (tree[Note::barId]));
        appendNoteSoundDecimal (dataStr, static_cast<int> (tree[Note::pos]));
        appendNoteSoundDecimal (dataStr, static_cast<int> (tree[Note::dur]));
    }
    else
    {
        dataStr += 'W';
        appendNoteSoundDecimal (dataStr, note.getStaffId());
        appendNoteSoundDecimal (dataStr, static_cast<int> (tree[Note::barId]));
        appendNoteSoundDecimal (dataStr, static_cast<int> (tree[Note::potNum]));
        appendNoteSoundDecimal (dataStr, static_cast<int> (tree[Note::index]));
        // The next helper adds a comma of its own, which leaves the sixth field empty, as in
        // W,1,4,2,0,,-30,F.
        dataStr += ',';
        appendNoteSoundField (dataStr, tree, Note::useSoundDelta, Note::soundDelta);
        appendNoteSoundField (dataStr, tree, Note::useSoundDur, Note::soundDur);
    }

    return getDataStr();
}
} // namespace nox::actions
