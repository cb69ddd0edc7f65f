/*
 * Gives typed access to one note's properties in a shared tree. Getters read a missing number as 0
 * and a missing text as empty, so an unset value looks the same as a stored 0. The write action
 * reads its notes through these getters.
 */
#include "products/otq/Note.h"

namespace otq
{
const juce::Identifier Note::NOTE ("NOTE");
const juce::Identifier Note::barNumber ("barNumber");
const juce::Identifier Note::position ("position");
const juce::Identifier Note::duration ("duration");
const juce::Identifier Note::pitch ("pitch");
const juce::Identifier Note::diatonicPitch ("diatonicPitch");
const juce::Identifier Note::info ("info");
const juce::Identifier Note::name ("name");
const juce::Identifier Note::accidental ("accidental");

// Makes a fresh tree of its own with no properties, not attached to any parent.
Note::Note() : tree (NOTE) {}

Note::Note (juce::ValueTree t) : tree (std::move (t)) {}

int Note::getBarNumber() const { return tree.getProperty (barNumber, 0); }
int Note::getPosition() const { return tree.getProperty (position, 0); }
int Note::getDuration() const { return tree.getProperty (duration, 0); }
int Note::getPitch() const { return tree.getProperty (pitch, 0); }
int Note::getDiatonicPitch() const { return tree.getProperty (diatonicPitch, 0); }
juce::String Note::getInfo() const { return tree.getProperty (info).toString(); }

// The setters pass no undo manager, so their changes cannot be undone through one. They need a
// valid tree: on an invalid one nothing is stored.
void Note::setBarNumber (int number) { tree.setProperty (barNumber, number, nullptr); }
void Note::setPosition (int ticks) { tree.setProperty (position, ticks, nullptr); }
void Note::setDuration (int ticks) { tree.setProperty (duration, ticks, nullptr); }
void Note::setPitch (int midiNumber) { tree.setProperty (pitch, midiNumber, nullptr); }
void Note::setDiatonicPitch (int diatonicNumber) { tree.setProperty (diatonicPitch, diatonicNumber, nullptr); }
void Note::setInfo (const juce::String& text) { tree.setProperty (info, text, nullptr); }
} // namespace otq
