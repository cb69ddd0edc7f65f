// What a piano roll costs: one paint of a staff's roll grid (rows, grids, notes) 1,920 px wide
// in the middle of a 500-bar score holding 1,000 to 20,000 notes, and removing 500 notes one by
// one, each removal keeping the roll's notes in step with the staff. Only the notes inside the
// paint's area are drawn, so the paint should grow slowly with the note count; each removal
// walks the staff's notes once, so removing 500 grows linearly with the notes the staff holds.
#include "support/PianoRollRig.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr int rollBenchBars = 500;

// Notes spread evenly over the score, a quarter or an eighth long, pitches 48 to 83.
void fillRollBenchNotes (quill::test::PianoRollRig& rig, int count)
{
    const auto perBar = std::max (1, count / rollBenchBars);
    const auto step = std::max (1, 1024 / perBar);

    for (int i = 0; i < count; ++i)
    {
        const auto bar = 1 + (i / perBar) % rollBenchBars;
        const auto pos = ((i % perBar) * step) % 1024;
        const auto pitch = 48 + (i * 7) % 36;
        i % 3 == 0 ? rig.phantom (bar, pos, pitch, 128) : rig.written (bar, pos, pitch, 256);
    }
}

void BM_RollGridPaint (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI gui;
    quill::test::PianoRollRig rig (rollBenchBars);
    fillRollBenchNotes (rig, static_cast<int> (state.range (0)));
    rig.open (1920, 400);
    rig.camera.tree.setProperty (nox::CameraState::scrollX, rig.builder.endTicks() / 2, nullptr);
    rig.port().centerContentVertically();
    rig.port().setScrollDocY (900);
    juce::Image image (juce::Image::ARGB, 1920, 400, true);

    for (auto _ : state)
    {
        juce::Graphics g (image);
        rig.grid().paint (g);
        benchmark::DoNotOptimize (image.getPixelAt (10, 10));
    }

    state.counters["notes"] = static_cast<double> (state.range (0));
}
BENCHMARK (BM_RollGridPaint)->Arg (1000)->Arg (5000)->Arg (20000)->Unit (benchmark::kMicrosecond);

// 500 notes, every n-th, removed one at a time from a staff that holds the argument's count.
void BM_RollGridRemove500 (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI gui;
    const auto count = static_cast<int> (state.range (0));

    for (auto _ : state)
    {
        state.PauseTiming();
        auto rig = std::make_unique<quill::test::PianoRollRig> (rollBenchBars);
        fillRollBenchNotes (*rig, count);
        rig->open (1920, 400);
        std::vector<nox::Note> doomed;
        const auto list = rig->staff.getNoteListSt();

        for (int i = 0; i < count && doomed.size() < 500; i += count / 500)
            doomed.emplace_back (list.getChild (i));

        state.ResumeTiming();

        for (auto& note : doomed)
            rig->staff.removeNote (note);

        state.PauseTiming();
        benchmark::DoNotOptimize (rig->grid().getRollNotes().size());
        rig.reset();
        state.ResumeTiming();
    }

    state.counters["notes"] = static_cast<double> (count);
}
BENCHMARK (BM_RollGridRemove500)->Arg (2500)->Arg (5000)->Arg (10000)->Unit (benchmark::kMillisecond)->Iterations (3);
} // namespace
