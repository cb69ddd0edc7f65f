#include "products/nox/model/SelectionSvc.h"

namespace nox
{
namespace
{
void deselectNotesIn (juce::ValueTree noteList)
{
    for (auto note : noteList)
        if (static_cast<bool> (note[Note::selected]))
            note.setProperty (Note::selected, false, nullptr);
}
} // namespace

SelectionSvc::SelectionSvc (Score& s)
    : score (s)
{
}

std::vector<Note> SelectionSvc::getSelectedNotes() const
{
    std::vector<Note> selected;
    const auto staves = score.findStaffList();

    if (! staves.has_value())
        return selected;

    for (const auto& staff : *staves)
        for (const auto& note : staff.getChildWithName (Staff::NOTELIST))
            if (static_cast<bool> (note[Note::selected]))
                selected.emplace_back (note);

    return selected;
}

void SelectionSvc::clearAll()
{
    // Only selected notes are written, as clearTrack does: a note without the flag is not
    // selected either, and a large score is spared a write (and a repaint) per note.
    if (const auto staves = score.findStaffList())
        for (const auto& staff : *staves)
            deselectNotesIn (staff.getChildWithName (Staff::NOTELIST));
}

void SelectionSvc::clearTrack (const Staff& staff)
{
    deselectNotesIn (staff.getNoteListSt());
}

void SelectionSvc::setSelected (const Note& note, bool isSelected)
{
    if (! note.tree.isValid())
        return;

    auto tree = note.tree;
    tree.setProperty (Note::selected, isSelected, nullptr);
}

void SelectionSvc::selectOnly (const Note& note)
{
    clearAll();
    setSelected (note, true);
}
} // namespace nox
