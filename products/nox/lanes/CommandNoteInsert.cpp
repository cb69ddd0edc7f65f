/*
 * Joins a note's numbers into one comma-separated record; the key list in the loop fixes the field
 * order, as in 1,4,0,60,90,480 for staff 1, bar 4.
 */
#include "products/nox/lanes/CommandNoteInsert.h"

#include "products/nox/core/actions/DataStr.h"

#include <string>

namespace nox::actions
{
juce::String CommandNoteInsert::buildPayloadFromNote (Note note)
{
    std::string text;
    appendDecimal (text, note.getStaffId());

    for (const auto* key : { &Note::barId, &Note::pos, &Note::pitch, &Note::vel, &Note::dur })
    {
        text += ',';
        appendDecimal (text, static_cast<int> (note.tree[*key]));
    }

    return text;
}
} // namespace nox::actions
