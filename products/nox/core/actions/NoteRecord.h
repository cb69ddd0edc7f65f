#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <string>

namespace nox::actions
{
// How the note requests name a note the score already holds, in six fields joined by ",":
//   written: staff,bar,W,potNum,index,        (the last field empty)
//   phantom: staff,bar,C,<pos of phantomIdf>,pitch,<dur of phantomIdf>
// A phantom note is named by the place and length the score knows it by, wherever it has been
// moved since. Missing numbers read 0.
void appendNoteIdentityRecord (std::string& text, const juce::ValueTree& note);
} // namespace nox::actions
