// The fingering search runs on the message thread at every chord or tuning change, so it must
// stay far below a frame. Twelve pitch classes make every fret a chord tone; the search gives up
// on them at once, because six strings cannot sound twelve tones. The slowest chord left is D E G
// Bb (found by timing all 4095 pitch-class sets in standard tuning): four tones leave room for
// many fingerings in every window, and none is cut early.

#include "products/tzq/CalculatorFixtures.h"

#include <benchmark/benchmark.h>

namespace
{
struct NamedTuning
{
    const char* name;
    const char* pitches;
};

const NamedTuning tunings[] = {
    { "Standard", "64,59,55,50,45,40" }, { "FlatEb", "63,58,54,49,44,39" }, { "DropD", "64,59,55,50,45,38" },
    { "OpenG", "62,59,55,50,43,38" },    { "OpenD", "62,57,54,50,45,38" },  { "DropC", "64,59,55,50,43,36" },
};

struct NamedChord
{
    const char* name;
    std::vector<int> pitches;
};

const NamedChord chords[] = {
    { "C", { 60, 64, 67 } },
    { "F", { 65, 69, 72 } },
    { "C13", { 48, 52, 55, 58, 62, 69 } },
    { "AllTwelve", { 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71 } },
    { "DEGBb", { 62, 64, 67, 70 } },
};

void calculateVariations (benchmark::State& bench)
{
    const auto& chord = chords[bench.range (0)];
    const auto& tuning = tunings[bench.range (1)];
    auto state = tzq::test::makeState (tuning.pitches, chord.pitches);
    const auto stateChord = state.getChord();

    size_t variations = 0;
    for (auto _ : bench)
    {
        tzq::FingeringCalculator calculator (state);
        auto result = calculator.calculateVariations (stateChord);
        variations = result.size();
        benchmark::DoNotOptimize (result);
    }

    bench.SetLabel (std::string (chord.name) + " / " + tuning.name);
    bench.counters["variations"] = (double) variations;
}

BENCHMARK (calculateVariations)
    ->ArgsProduct ({ benchmark::CreateDenseRange (0, 4, 1), benchmark::CreateDenseRange (0, 5, 1) })
    ->Unit (benchmark::kMicrosecond);
} // namespace
