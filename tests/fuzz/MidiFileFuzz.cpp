/*
 * Parses the bytes as a MIDI file into a score payload, checks its notes, then builds paste
 * content from it.
 */
#include "FuzzTarget.h"

#include "products/crv/MidiFileImport.h"

// A dropped MIDI file, read with one of the snap settings: every note in the payload is a
// MIDI note.
QUILL_FUZZ_TARGET (midiFile)
{
    static const char* const snaps[] = { "", "Sixteenth", "off:Sixteenth", "Eighth triplet" };
    const auto input = quill::fuzz::splitMode (data, size, 4);

    juce::var payload;
    // A refused file is a valid outcome and ends the run.
    if (crv::parseMidiDataToScorePayload (input.data, input.size, payload, crv::SnapSettings::fromString (snaps[input.mode])).failed())
        return;

    if (const auto* staves = payload["staffList"].getArray())
        for (const auto& staff : *staves)
            if (const auto* notes = staff["noteList"].getArray())
                for (const auto& note : *notes)
                {
                    const int pitch = note["pitch"];
                    const int velocity = note["velocity"];
                    quill::fuzz::require (pitch >= 0 && pitch < 128, "pitches are MIDI note numbers");
                    // Zero is excluded because a MIDI note-on with velocity 0 means note-off.
                    quill::fuzz::require (velocity > 0 && velocity < 128, "velocities are those of note-ons");
                }

    // Runs after the checks, so it gets only payloads with valid pitches and velocities.
    crv::buildPasteMidiContent (payload);
}
