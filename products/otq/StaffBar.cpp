/*
 * Keeps one bar of a staff as a value tree with a number property and two child lists, chords and
 * notes. Adding an element creates its list when needed, and a missing number reads as 0.
 */
#include "products/otq/StaffBar.h"

namespace otq
{
const juce::Identifier StaffBar::STAFF_BAR ("STAFF_BAR");
const juce::Identifier StaffBar::barNumber ("barNumber");
const juce::Identifier StaffBar::CHORD_LIST ("CHORD_LIST");
const juce::Identifier StaffBar::NOTE_LIST ("NOTE_LIST");

StaffBar::StaffBar() : tree (STAFF_BAR) {}

StaffBar::StaffBar (juce::ValueTree t) : tree (std::move (t)) {}

int StaffBar::getBarNumber() const { return tree.getProperty (barNumber, 0); }
void StaffBar::setBarNumber (int number) { tree.setProperty (barNumber, number, nullptr); }

juce::ValueTree StaffBar::getChordList()
{
    return tree.getOrCreateChildWithName (CHORD_LIST, nullptr);
}

// Unlike getChordList this leaves the tree untouched, which is why Staff::clearNotes tests isValid
// first.
juce::ValueTree StaffBar::getNoteList() const
{
    return tree.getChildWithName (NOTE_LIST);
}

void StaffBar::addChord (Chord chord)
{
    getChordList().appendChild (chord.tree, nullptr);
}

void StaffBar::addNote (Note note)
{
    tree.getOrCreateChildWithName (NOTE_LIST, nullptr).appendChild (note.tree, nullptr);
}
} // namespace otq
