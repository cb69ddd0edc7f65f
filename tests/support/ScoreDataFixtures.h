#pragma once

#include <juce_core/juce_core.h>

// Hand-made score data replies (fixtures/score-data), each consistent with its bars and each
// showing a rule of the score loader:
//   score-small.json          a full reply: meters, title, tempo curve, hit points (one in a
//                             missing bar), written notes with chords, rests, tuplets and playback
//                             overrides, controller and pitch-bend nodes, phantom notes with an
//                             orphan note-on and a stray note-off, and the score metadata;
//   undo-reply.json           the same score after an undo, with another region and metadata;
//   score-noteperformer.json  pitch-bend commands on the NotePerformer scale;
//   score-audio.json          staves named "[Audio]", with and without a staff type;
//   hitpoints-only.json       the reduced reply that carries only hit points.
namespace quill::test
{
juce::File getScoreDataFixtureFile (const juce::String& name);

// The fixture's text; empty when it does not exist.
juce::String readScoreDataFixture (const juce::String& name);

// The fixture parsed; a void value when it does not exist or does not parse.
juce::var parseScoreDataFixture (const juce::String& name);
} // namespace quill::test
