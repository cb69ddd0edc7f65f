/*
 * Keeps a staff as a value tree: its number is a property and its bars are children of one
 * STAFF_BAR_LIST child. Adding a bar creates that child when needed, while lookups go through
 * findStaffBarList and treat a missing list as no bars. Writes pass no undo manager, so JUCE
 * records no undo step for them.
 */
#include "products/otq/Staff.h"

namespace otq
{
const juce::Identifier Staff::STAFF ("STAFF");
const juce::Identifier Staff::staffNum ("staffNum");
const juce::Identifier Staff::STAFF_BAR_LIST ("STAFF_BAR_LIST");
const juce::Identifier Staff::instrumentName ("instrumentName");

Staff::Staff() : tree (STAFF) {}

Staff::Staff (juce::ValueTree t) : tree (std::move (t)) {}

int Staff::getStaffNum() const { return tree.getProperty (staffNum, 0); }
void Staff::setStaffNum (int number) { tree.setProperty (staffNum, number, nullptr); }

juce::ValueTree Staff::getStaffBarList()
{
    return tree.getOrCreateChildWithName (STAFF_BAR_LIST, nullptr);
}

std::optional<juce::ValueTree> Staff::findStaffBarList() const
{
    auto list = tree.getChildWithName (STAFF_BAR_LIST);
    if (! list.isValid())
        return std::nullopt;
    return list;
}

void Staff::addStaffBar (StaffBar bar)
{
    getStaffBarList().appendChild (bar.tree, nullptr);
}

// The returned handle shares its tree with the staff, so edits to it change the staff. A bar with
// no number set reads as 0 and matches 0.
std::optional<StaffBar> Staff::findStaffBar (int barNumber) const
{
    const auto list = findStaffBarList();
    if (! list)
        return std::nullopt;

    for (const auto& child : *list)
    {
        StaffBar bar { child };
        if (bar.getBarNumber() == barNumber)
            return bar;
    }

    return std::nullopt;
}

StaffBar Staff::getOrCreateStaffBar (int barNumber) const
{
    if (auto found = findStaffBar (barNumber))
        return *found;

    StaffBar bar;
    bar.setBarNumber (barNumber);
    return bar;
}

std::vector<Chord> Staff::getAllChords()
{
    std::vector<Chord> chords;

    const auto list = findStaffBarList();
    if (! list)
        return chords;

    for (const auto& child : *list)
    {
        // getChordList creates a missing CHORD_LIST, so reading the chords can add an empty list
        // to a bar.
        StaffBar bar { child };
        for (const auto& chord : bar.getChordList())
            chords.emplace_back (chord);
    }

    return chords;
}

void Staff::clearNotes()
{
    const auto list = findStaffBarList();
    if (! list)
        return;

    for (const auto& child : *list)
    {
        // getNoteList creates nothing, so a bar without notes stays as it is.
        auto notes = StaffBar (child).getNoteList();
        if (notes.isValid())
            notes.removeAllChildren (nullptr);
    }
}
} // namespace otq
