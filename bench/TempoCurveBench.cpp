// Drawing and erasing on the tempo curve: a gesture of 200 samples (chomp on and off) and an
// erase over a stretch, on curves of growing size, and the argument the drawing sends. A
// sample searches the curve by halving and touches only the points between two samples, so ten
// times the points should cost well under ten times the time.
#include "products/nox/tempo/EditTempoCurve.h"
#include "products/nox/tempo/EraseTempoCurve.h"

#include "support/BenchCurves.h"
#include "support/FakeNoxara.h"
#include "support/ScoreBuilder.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
constexpr int tempoBenchSpacing = 64; // ticks between the curve's nodes: 16 a 4/4 bar
constexpr int tempoBenchSamples = 200;
constexpr int tempoBenchSampleStep = 16; // ticks between two samples: 200 samples cross 3,200 ticks

// A score with enough 4/4 bars for `points` nodes, a tempo mark with plotted points every 64
// bars, and the gesture's place in the middle.
struct TempoBenchScore
{
    explicit TempoBenchScore (int points)
    {
        const auto bars = points * tempoBenchSpacing / 1024 + 2;
        quill::test::ScoreBuilder (noxara.score).bars (bars, 4, 4);
        quill::test::fillBenchTempoCurve (noxara.score, points, tempoBenchSpacing);

        middleTicks = (points / 2) * tempoBenchSpacing + 7;
    }

    nox::Poser placeAt (int ticks) const { return { 1 + ticks / 1024, ticks % 1024 }; }

    quill::test::FakeNoxara noxara;
    int middleTicks = 0;
};

void drawGesture (nox::actions::EditTempoCurve& request, const TempoBenchScore& score, float lift)
{
    request.begin();

    for (int s = 0; s < tempoBenchSamples; ++s)
    {
        const auto place = score.placeAt (score.middleTicks + s * tempoBenchSampleStep);
        request.insertOrUpdateNode (place.getBarId(), place.getPos(), 100.0f + lift + static_cast<float> (s % 30));
    }
}

void TempoGesture (benchmark::State& state, bool chomp)
{
    TempoBenchScore score (static_cast<int> (state.range (0)));
    score.noxara.state.getOrCreateTempoState().tree.setProperty (nox::NoxTempoState::chompMode, chomp, nullptr);
    nox::actions::EditTempoCurve request (score.noxara.score, score.noxara);
    auto lift = 0.0f;

    for (auto _ : state)
    {
        drawGesture (request, score, lift);
        lift = lift > 0.0f ? 0.0f : 5.0f;
    }

    state.counters["points"] = static_cast<double> (score.noxara.score.getOrCreateTempoCurve().getOrCreateCoreSt().getNumChildren());
    state.SetComplexityN (state.range (0));
}

void TempoGestureChomp (benchmark::State& state) { TempoGesture (state, true); }
void TempoGestureNoChomp (benchmark::State& state) { TempoGesture (state, false); }

void TempoGestureArgument (benchmark::State& state)
{
    TempoBenchScore score (static_cast<int> (state.range (0)));
    nox::actions::EditTempoCurve request (score.noxara.score, score.noxara);
    drawGesture (request, score, 0.0f);

    for (auto _ : state)
    {
        auto arg = request.buildWebSocketArg();
        benchmark::DoNotOptimize (arg);
    }

    state.SetComplexityN (state.range (0));
}

void TempoErase (benchmark::State& state)
{
    TempoBenchScore score (static_cast<int> (state.range (0)));
    auto curve = score.noxara.score.getOrCreateTempoCurve();
    nox::actions::EraseTempoCurve request (curve, score.noxara);

    for (auto _ : state)
    {
        request.begin();
        for (int s = 0; s < tempoBenchSamples; ++s)
            request.eraseZoneByExpandingLimit (score.placeAt (score.middleTicks + s * tempoBenchSampleStep));

        state.PauseTiming();
        // The erased nodes go back for the next round.
        for (const auto& node : request.getErasedNodes())
            curve.addOrUpdatePoint (node);
        state.ResumeTiming();
    }

    state.counters["erased"] = static_cast<double> (request.getErasedNodes().size());
    state.SetComplexityN (state.range (0));
}
} // namespace

BENCHMARK (TempoGestureChomp)->Arg (1000)->Arg (10000)->Arg (100000)->Unit (benchmark::kMicrosecond);
BENCHMARK (TempoGestureNoChomp)->Arg (1000)->Arg (10000)->Arg (100000)->Unit (benchmark::kMicrosecond);
BENCHMARK (TempoErase)->Arg (1000)->Arg (10000)->Arg (100000)->Unit (benchmark::kMicrosecond);
BENCHMARK (TempoGestureArgument)->Arg (1000)->Arg (10000)->Arg (100000)->Unit (benchmark::kMicrosecond);
