/*
 * Feeds reply text to one of two readers, chosen by whether the first byte is even or odd, then
 * uses what was read.
 */
#include "FuzzTarget.h"

#include "engine/utils/JsonText.h"
#include "products/otq/Chord.h"
#include "products/otq/ScoreLoader.h"
#include "products/tzq/Fingering.h"

namespace
{
void spellEveryChord (const juce::ValueTree& tree)
{
    if (tree.hasType (otq::Chord::CHORD))
    {
        const otq::Chord chord { tree };
        // The results are dropped: the calls only have to survive any chord the loader produced.
        chord.calcStaffPitches();
        chord.getPitchList();
    }

    for (const auto& child : tree)
        spellEveryChord (child);
}
} // namespace

// The walking-bass tool's passage reply, with every chord spelled, and the guitar tool's
// fingering reply with its sounding pitches.
QUILL_FUZZ_TARGET (hostReply)
{
    const auto input = quill::fuzz::splitMode (data, size, 2);
    const auto text = quill::fuzz::asText (input.data, input.size);

    if (input.mode == 0)
    {
        otq::Score score;
        otq::ScoreLoader (score).load (JsonText::parse (text));
        spellEveryChord (score.tree);
        return;
    }

    const auto fingering = tzq::Fingering::fromString (text);
    fingering.getMidiPitches (tzq::GuitarTuning());
    // Compares two written forms, not the input, since reading may normalise the text. Writing
    // must be stable after one pass.
    quill::fuzz::require (tzq::Fingering::fromString (fingering.toString()).toString() == fingering.toString(),
                          "a fingering reads back as it was written");
}
