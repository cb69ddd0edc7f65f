#pragma once

#include "products/otq/Chord.h"
#include "products/otq/Note.h"

#include <juce_data_structures/juce_data_structures.h>

namespace otq
{
// One bar of one staff: the chord symbols found there and the notes generated for it.
// A handle: copies share the tree.
class StaffBar
{
public:
    static const juce::Identifier STAFF_BAR;
    static const juce::Identifier barNumber;
    static const juce::Identifier CHORD_LIST;
    static const juce::Identifier NOTE_LIST;

    StaffBar();
    explicit StaffBar (juce::ValueTree tree);

    int getBarNumber() const;
    void setBarNumber (int number);

    // Created when missing.
    juce::ValueTree getChordList();
    // The note list if there is one, else an invalid tree without children.
    juce::ValueTree getNoteList() const;

    void addChord (Chord chord);
    void addNote (Note note);

    juce::ValueTree tree;
};
} // namespace otq
