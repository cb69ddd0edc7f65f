#include "products/otq/OtqActionWrite.h"

namespace otq
{
namespace
{
namespace otq_action_write
{
juce::var makeObject (std::initializer_list<std::pair<const char*, juce::var>> properties)
{
    auto* object = new juce::DynamicObject();
    juce::var result (object);
    for (const auto& [key, value] : properties)
        object->setProperty (key, value);
    return result;
}

juce::var noteList (const StaffBar& bar)
{
    juce::Array<juce::var> notes;
    for (const auto& child : bar.getNoteList())
    {
        const Note note (child);
        notes.add (makeObject ({ { "position", note.getPosition() },
                                 { "duration", note.getDuration() },
                                 { "pitch", note.getPitch() },
                                 { "diatonicPitch", note.getDiatonicPitch() },
                                 { "info", note.getInfo() } }));
    }
    return notes;
}

// Each staff with all its bars and notes, keys in the order the script reads them.
juce::var buildArg (const std::vector<Staff>& staves)
{
    juce::Array<juce::var> staffList;
    for (const auto& staff : staves)
    {
        const auto bars = staff.findStaffBarList();
        if (! bars.has_value())
            continue;
        juce::Array<juce::var> staffBarList;
        for (const auto& child : *bars)
        {
            const StaffBar bar (child);
            // The script empties every bar it is given: a bar the line did not reach keeps
            // the notes the user wrote.
            if (bar.getNoteList().getNumChildren() == 0)
                continue;
            staffBarList.add (makeObject ({ { "barNumber", bar.getBarNumber() }, { "noteList", noteList (bar) } }));
        }
        staffList.add (makeObject ({ { "staffNum", staff.getStaffNum() }, { "staffBarList", staffBarList } }));
    }
    return makeObject ({ { "score", makeObject ({ { "staffList", staffList } }) } });
}
} // namespace otq_action_write
} // namespace

void OtqActionWrite::buildAndSetArgFromScore (Score score)
{
    std::vector<Staff> staves;
    const auto list = score.getStaffList();
    if (list.getNumChildren() > 0)
        staves.emplace_back (list.getChild (0));
    setArg (otq_action_write::buildArg (staves));
}
} // namespace otq
