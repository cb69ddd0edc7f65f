// "Auto" looks up a fingering for every selected note after reloading the preset, on the
// message thread: a whole part of a few thousand notes must stay well below a second, and the
// time per note must not grow with the count.

#include "products/sdq/Sandivar.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace
{
// Note records as the score-side script lists them: every factory note, and two the preset
// lacks (G4, and B flat spelled as the host spells it).
juce::var sdqBenchRecords (int count)
{
    static const char* names[] { "F#4", "G#4", "A4", "A#4", "B4", "C5", "C#5", "D5", "D#5", "E5",
                                 "F5", "F#5", "G5", "G#5", "A5", "A#5", "G4", "Bb4" };
    juce::Array<juce::var> records;
    for (int i = 0; i < count; ++i)
    {
        auto* record = new juce::DynamicObject();
        record->setProperty ("staff", 1);
        record->setProperty ("bar", 1 + i / 4);
        record->setProperty ("position", 256 * (i % 4));
        record->setProperty ("nameOct", names[i % (int) std::size (names)]);
        records.add (juce::var (record));
    }
    return records;
}

void translateNotesToFingerings (benchmark::State& bench)
{
    // The tool reads its files from the home folder: a fresh one, so no real file is touched.
    const auto home = juce::File::createTempFile ("sdq-bench-home");
    home.createDirectory();
    setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    {
        juce::ScopedJuceInitialiser_GUI gui;
        sdq::Sandivar tool;
        const auto records = sdqBenchRecords ((int) bench.range (0));
        // Every object already holds a fingering after the first pass; later passes write it
        // again, which is the same work.
        for (auto _ : bench)
            benchmark::DoNotOptimize (tool.translateNotesToFingerings (records));
        bench.SetItemsProcessed (bench.iterations() * bench.range (0));
    }
    home.deleteRecursively();
}
} // namespace

BENCHMARK (translateNotesToFingerings)->Arg (1000)->Arg (10000)->Unit (benchmark::kMicrosecond);
