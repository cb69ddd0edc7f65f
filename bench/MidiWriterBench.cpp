// Writing the export clip as a MIDI file: 16 staves over many bars, each bar holding notes and
// command texts. Measured at several sizes (notes per staff, and as many command texts), so
// the fitted complexity shows whether it grows linearly; each track's sort adds a log factor.

#include "products/crv/MidiFileExport.h"

#include <benchmark/benchmark.h>

namespace
{
namespace midi_writer_bench
{
// A tree of juce::var objects stands in for a fetched score and is built once per size, so only
// the conversion and the file write are timed. makePayload nests staves, bars, then pots and
// commands, and the benchmark hands that same tree to the writer in every iteration. All
// iterations write to one temporary path, which is measured for size and then deleted once the
// loop is over.
constexpr int staves = 16;
constexpr int notesPerBar = 8;

// A score payload of 4/4 bars: eight eighth-note pots and eight controller or pitch-bend texts
// per bar of every staff.
juce::var makePayload (int notesPerStaff)
{
    // Whole bars only, and at least one: 100 notes per staff give 12 bars, so 96 notes on each
    // staff.
    const int bars = juce::jmax (1, notesPerStaff / notesPerBar);
    auto* payload = new juce::DynamicObject();
    // The var takes a counted reference to the object at once. Properties set later through the
    // raw pointer still reach the object that is returned.
    juce::var result (payload);

    juce::Array<juce::var> barList;
    for (int b = 1; b <= bars; ++b)
    {
        auto* bar = new juce::DynamicObject();
        bar->setProperty ("barNumber", b);
        bar->setProperty ("meter", b % 8 == 0 ? "3/4" : "4/4");
        bar->setProperty ("length", 1024);
        barList.add (juce::var (bar));
    }
    // The array is copied into the property, so it has to be filled before this call; bars added
    // afterwards would not show up in the payload.
    payload->setProperty ("barList", barList);

    juce::Array<juce::var> staffList;
    for (int s = 0; s < staves; ++s)
    {
        juce::Array<juce::var> staffBars;
        for (int b = 1; b <= bars; ++b)
        {
            juce::Array<juce::var> pots, commands;
            for (int i = 0; i < notesPerBar; ++i)
            {
                auto* note = new juce::DynamicObject();
                note->setProperty ("pitch", 40 + (s + b + i) % 48);
                auto* pot = new juce::DynamicObject();
                pot->setProperty ("potNum", i + 1);
                // Eight steps of 128 ticks fill the 1024 ticks of a bar exactly, the last pot
                // running from 896 to 1024.
                pot->setProperty ("position", i * 128);
                pot->setProperty ("duration", 128);
                pot->setProperty ("noteList", juce::Array<juce::var> { juce::var (note) });
                pots.add (juce::var (pot));

                auto* command = new juce::DynamicObject();
                // Commands sit halfway between two note starts, at 64, 192 and so on up to 960, so
                // none shares a tick with a note's start or end.
                command->setProperty ("position", i * 128 + 64);
                // The remainder keeps values within 0 to 127. In bar 20, i = 7 gives 140 % 128 =
                // 12.
                command->setProperty ("text", i % 2 == 0 ? juce::String ("~C11,") + juce::String ((b + i) % 128)
                                                         : juce::String ("~.B0,") + juce::String ((b * i) % 128));
                command->setProperty ("cmdType", 1);
                commands.add (juce::var (command));
            }
            auto* staffBar = new juce::DynamicObject();
            staffBar->setProperty ("barNumber", b);
            staffBar->setProperty ("potList", pots);
            staffBar->setProperty ("commandList", commands);
            staffBars.add (juce::var (staffBar));
        }
        auto* header = new juce::DynamicObject();
        header->setProperty ("fullInstrumentName", "Staff " + juce::String (s + 1));
        auto* staff = new juce::DynamicObject();
        staff->setProperty ("header", juce::var (header));
        staff->setProperty ("staffBarList", staffBars);
        staffList.add (juce::var (staff));
    }
    payload->setProperty ("staffList", staffList);
    return result;
}

void BM_WriteMidiFileFromScoreData (benchmark::State& state)
{
    const auto notesPerStaff = (int) state.range (0);
    const auto payload = makePayload (notesPerStaff);
    // This only picks an unused name; the file itself appears with the first write.
    const auto file = juce::File::getSpecialLocation (juce::File::tempDirectory)
                          .getNonexistentChildFile ("quill-midi-writer-bench", ".mid", false);

    for (auto _ : state)
    {
        const auto result = crv::writeMidiFileFromScoreData (file, payload);
        if (result.failed())
            state.SkipWithError (result.getErrorMessage().toRawUTF8());
    }

    // The size has to be read before the file is deleted.
    state.counters["bytes"] = (double) file.getSize();
    state.SetComplexityN (notesPerStaff);
    file.deleteFile();
}

// The sizes are 100, 1,000 and 10,000. With no order given, the library picks the best-fitting
// curve itself.
BENCHMARK (BM_WriteMidiFileFromScoreData)->RangeMultiplier (10)->Range (100, 10000)->Unit (benchmark::kMillisecond)->Complexity();
} // namespace midi_writer_bench
} // namespace
