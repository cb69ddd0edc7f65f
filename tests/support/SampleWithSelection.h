#pragma once

#include <juce_core/juce_core.h>

namespace quill::test
{
// The description of a stand-in sample score (a file of standin/samples/) with one note-rest
// selected in place of the sample's own selection, as a user would select it before opening
// a tool.
juce::String sampleWithNoteSelected (const juce::String& sampleFileName, int staff, int bar, int position);
} // namespace quill::test
