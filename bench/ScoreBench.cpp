// The score's position and tempo lookups, which the editor calls per note per paint, on scores
// of growing length (600 bars is a large orchestral score), and the cost of building the bars.
#include "products/nox/model/Score.h"

#include <benchmark/benchmark.h>

#include <random>

namespace
{
// Mostly 4/4 with a change of meter every 16 bars, and a tempo point every other bar with a
// ramp now and then.
nox::Score makeScore (int barCount)
{
    nox::Score score { juce::ValueTree (nox::Score::SCORE) };

    for (int id = 1; id <= barCount; ++id)
    {
        const auto threeFour = (id / 16) % 3 == 2;
        nox::Bar bar (score.getOrCreateBar (id));
        bar.setMeter (threeFour ? 3 : 4, 4);
        score.setBarLength (id, threeFour ? 768 : 1024);
    }

    auto curve = score.getOrCreateTempoCurve();
    curve.setStartLevel (96.0f);

    for (int id = 1; id <= barCount; id += 2)
    {
        nox::CurvePoint point { juce::ValueTree (nox::CurvePoint::CURVEPOINT) };
        point.setTypeFromString (id % 10 == 1 ? "M" : "N");
        point.tree.setProperty (nox::CurvePoint::barId, id, nullptr);
        point.tree.setProperty (nox::CurvePoint::pos, 0, nullptr);
        point.tree.setProperty (nox::CurvePoint::val, 60.0 + id % 80, nullptr);
        point.setReachShapeFromString (id % 6 == 3 ? "R" : "J");
        curve.addOrUpdatePoint (point);
    }

    return score;
}

void ScorePoserToTicks (benchmark::State& state)
{
    const auto bars = static_cast<int> (state.range (0));
    auto score = makeScore (bars);
    std::mt19937 random (1);
    std::uniform_int_distribution<int> barOf (1, bars), posOf (0, 767);

    for (auto _ : state)
        benchmark::DoNotOptimize (score.poserToTicks (barOf (random), posOf (random)));

    state.SetComplexityN (bars);
}

void ScoreTicksToPoser (benchmark::State& state)
{
    const auto bars = static_cast<int> (state.range (0));
    auto score = makeScore (bars);
    std::mt19937 random (2);
    std::uniform_int_distribution<int> ticksOf (0, score.getTotalTicks() - 1);

    for (auto _ : state)
        benchmark::DoNotOptimize (score.ticksToPoser (ticksOf (random)));

    state.SetComplexityN (bars);
}

// Places that run several bars past the named one, as a dragged note can.
void ScoreRealPoser (benchmark::State& state)
{
    const auto bars = static_cast<int> (state.range (0));
    auto score = makeScore (bars);
    std::mt19937 random (3);
    std::uniform_int_distribution<int> barOf (1, bars), posOf (-8000, 8000);

    for (auto _ : state)
        benchmark::DoNotOptimize (score.getRealPoser (barOf (random), posOf (random)));

    state.SetComplexityN (bars);
}

void ScoreTempoAtPoser (benchmark::State& state)
{
    const auto bars = static_cast<int> (state.range (0));
    auto score = makeScore (bars);
    std::mt19937 random (4);
    std::uniform_int_distribution<int> barOf (1, bars), posOf (0, 767);

    for (auto _ : state)
        benchmark::DoNotOptimize (score.getTempoAtPoser ({ barOf (random), posOf (random) }));

    state.SetComplexityN (bars);
}

// Building the bars one by one, as a score load does.
void ScoreBuildBars (benchmark::State& state)
{
    const auto bars = static_cast<int> (state.range (0));

    for (auto _ : state)
    {
        nox::Score score { juce::ValueTree (nox::Score::SCORE) };

        for (int id = 1; id <= bars; ++id)
        {
            score.getOrCreateBar (id);
            score.setBarLength (id, 1024);
        }

        benchmark::DoNotOptimize (score.getTotalTicks());
    }

    state.SetComplexityN (bars);
}
} // namespace

BENCHMARK (ScorePoserToTicks)->RangeMultiplier (2)->Range (150, 1200)->Complexity (benchmark::oLogN);
BENCHMARK (ScoreTicksToPoser)->RangeMultiplier (2)->Range (150, 1200)->Complexity (benchmark::oLogN);
BENCHMARK (ScoreRealPoser)->RangeMultiplier (2)->Range (150, 1200)->Complexity (benchmark::oLogN);
BENCHMARK (ScoreTempoAtPoser)->RangeMultiplier (2)->Range (150, 1200)->Complexity (benchmark::oLogN);
BENCHMARK (ScoreBuildBars)->RangeMultiplier (2)->Range (150, 1200)->Complexity (benchmark::oN)->Unit (benchmark::kMicrosecond);
