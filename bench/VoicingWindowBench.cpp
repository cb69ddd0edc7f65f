// A chord answer from the host sets the CHORD properties one after another, and the voicing
// window computes every variation again at each of them, the diagram rebuilding and parsing its
// SVG each time the shown fingering or the chord changes. This measures that whole answer, as
// the window takes it on the message thread; it should stay within a frame (16 ms).

#include "products/tzq/TzqGadget.h"

#include "products/tzq/WindowFixtures.h"

#include <benchmark/benchmark.h>

namespace
{
struct VoicingChord
{
    const char* name;
    std::vector<int> pitches;
};

const VoicingChord voicingChords[] = {
    { "C", { 48, 52, 55 } },
    { "F", { 53, 57, 60 } },
    { "C13", { 48, 52, 55, 58, 62, 69 } },
    { "C D E F G A B", { 48, 50, 52, 53, 55, 57, 59 } },
};

// The host's answer for the chord at a bar; answers at two bars alternate, so that every
// property changes, as when the user names a chord at a new place.
juce::var voicingReply (const VoicingChord& chord, int bar)
{
    auto* object = new juce::DynamicObject();
    juce::var reply (object);
    object->setProperty ("success", true);
    object->setProperty ("name", chord.name);
    object->setProperty ("chromaticRoot", 0 + bar);
    object->setProperty ("diatonicRoot", 0 + bar);
    object->setProperty ("chromaticBass", 0 + bar);
    object->setProperty ("diatonicBass", 0 + bar);
    object->setProperty ("barId", bar);
    object->setProperty ("pos", 256 * bar);
    juce::Array<juce::var> suffixes;
    suffixes.add (bar == 1 ? "" : "add9");
    object->setProperty ("suffixList", suffixes);
    juce::Array<juce::var> pitches;
    for (auto pitch : chord.pitches)
        pitches.add (pitch + (bar == 1 ? 0 : 12));
    object->setProperty ("pitchList", pitches);
    return reply;
}

void chordAnswerAppliedToTheWindow (benchmark::State& bench)
{
    juce::ScopedJuceInitialiser_GUI juce;
    const auto& chord = voicingChords[bench.range (0)];

    tzq::State state;
    state.setGuitarTuning ({});
    state.setChord (tzq::Chord());
    tzq::test::RecordingChordLoader loader;
    tzq::TzqGadget gadget (state, loader);

    const juce::var replies[] { voicingReply (chord, 1), voicingReply (chord, 2) };
    int turn = 0;
    for (auto _ : bench)
    {
        state.getChord().loadFromSibeliusChordInfo (replies[turn]);
        turn = 1 - turn;
    }

    bench.SetLabel (chord.name);
    bench.counters["variations"] = (double) gadget.getVariations().size();
}

BENCHMARK (chordAnswerAppliedToTheWindow)->DenseRange (0, 3, 1)->Unit (benchmark::kMillisecond);
} // namespace
