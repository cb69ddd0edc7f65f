/*
 * Parses a sample score, sets a selection holding one note-rest and returns the whole as JSON
 * text.
 */
#include "support/SampleWithSelection.h"

namespace quill::test
{
juce::String sampleWithNoteSelected (const juce::String& sampleFileName, int staff, int bar, int position)
{
    auto description = juce::JSON::parse (juce::File (QUILL_SOURCE_DIR).getChildFile ("standin/samples").getChildFile (sampleFileName));
    auto* note = new juce::DynamicObject();
    note->setProperty ("staff", staff);
    note->setProperty ("bar", bar);
    note->setProperty ("pos", position);
    auto* selection = new juce::DynamicObject();
    selection->setProperty ("noteRests", juce::Array<juce::var> { juce::var (note) });
    // Overwrites a selection already there. The file must exist and hold a JSON object, as the
    // property is set straight on it.
    description.getDynamicObject()->setProperty ("selection", juce::var (selection));
    return juce::JSON::toString (description);
}
} // namespace quill::test
