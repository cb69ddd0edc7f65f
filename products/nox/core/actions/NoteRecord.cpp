/*
 * Writes the fields that identify a note; the velocity request appends its own fields after them.
 */
#include "products/nox/core/actions/NoteRecord.h"

#include "products/nox/core/actions/DataStr.h"
#include "products/nox/model/Note.h"

namespace nox::actions
{
void appendNoteIdentityRecord (std::string& text, const juce::ValueTree& tree)
{
    const Note note { tree };

    appendDecimal (text, note.getStaffId());
    text += ',';
    appendDecimal (text, static_cast<int> (tree[Note::barId]));

    if (note.isPhantom())
    {
        // Only position and length come from the stored identity; bar and pitch are read from the
        // note's current properties.
        const auto idf = Note::PhantomIdf::fromString (tree[Note::phantomIdf].toString());
        text += ",C,";
        appendDecimal (text, idf.pos);
        text += ',';
        appendDecimal (text, static_cast<int> (tree[Note::pitch]));
        text += ',';
        appendDecimal (text, idf.dur);
        return;
    }

    text += ",W,";
    appendDecimal (text, static_cast<int> (tree[Note::potNum]));
    text += ',';
    appendDecimal (text, static_cast<int> (tree[Note::index]));
    // Leaves the sixth field empty, so both forms have six: "2,5,W,1,0,".
    text += ',';
}
} // namespace nox::actions
