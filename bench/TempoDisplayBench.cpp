// What the transport bar's tempo display costs now that every change inside the tempo curve
// refreshes it: one refresh (a point's value changed) at the play line in the middle of curves
// of growing size, and loading a whole curve point by point with and without a display
// watching it. A refresh looks the place up by halving, so it should stay nearly flat.
#include "products/nox/editor/TempoDisplay.h"
#include "products/nox/model/CurvePoint.h"
#include "products/nox/model/Transport.h"
#include "support/ScoreBuilder.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
// A 4/4 score with one tempo point (ramping every other one) at the start of each bar, and
// the play line in its middle.
struct TempoDisplayRig
{
    explicit TempoDisplayRig (int points) : count (points)
    {
        quill::test::ScoreBuilder (score).bars (points, 4, 4);
        curve.setStartLevel (120.0f);
        transport.tree.setProperty (nox::Transport::playLinePoser, nox::Poser (points / 2, 512).toString(), nullptr);
        transport.tree.setProperty (nox::Transport::timeMillis, 1000, nullptr);
    }

    void load()
    {
        for (int i = 0; i < count; ++i)
        {
            nox::CurvePoint point { juce::ValueTree (nox::CurvePoint::CURVEPOINT) };
            point.setTypeFromString ("N");
            point.tree.setProperty (nox::CurvePoint::barId, i + 1, nullptr);
            point.tree.setProperty (nox::CurvePoint::pos, 0, nullptr);
            point.tree.setProperty (nox::CurvePoint::val, 60 + i % 100, nullptr);
            point.setReachShapeFromString (i % 2 == 0 ? "R" : "J");
            curve.addOrUpdatePoint (point);
        }
    }

    juce::ScopedJuceInitialiser_GUI gui;
    int count;
    nox::Score score { juce::ValueTree (nox::Score::SCORE) };
    nox::Curve2 curve = score.getOrCreateTempoCurve();
    nox::Transport transport;
};

void BM_TempoDisplayRefreshOnAPointsValue (benchmark::State& state)
{
    TempoDisplayRig rig (static_cast<int> (state.range (0)));
    rig.load();
    nox::TempoDisplay display (rig.transport, rig.score);
    auto point = rig.curve.getOrCreateCoreSt().getChild (rig.count / 2);
    double value = 80.0;

    for (auto _ : state)
    {
        value = value > 150.0 ? 80.0 : value + 1.0;
        point.setProperty (nox::CurvePoint::val, value, nullptr);
        benchmark::DoNotOptimize (display.getShownTempo());
    }

    state.counters["points"] = static_cast<double> (rig.count);
}
BENCHMARK (BM_TempoDisplayRefreshOnAPointsValue)->Arg (100)->Arg (1000)->Arg (10000)->Unit (benchmark::kMicrosecond);

void BM_TempoCurveLoad (benchmark::State& state)
{
    const auto points = static_cast<int> (state.range (0));
    const auto watched = state.range (1) != 0;

    for (auto _ : state)
    {
        state.PauseTiming();
        auto rig = std::make_unique<TempoDisplayRig> (points);
        auto display = watched ? std::make_unique<nox::TempoDisplay> (rig->transport, rig->score) : nullptr;
        state.ResumeTiming();

        rig->load();
        benchmark::DoNotOptimize (rig->curve.getOrCreateCoreSt().getNumChildren());

        state.PauseTiming();
        display.reset();
        rig.reset();
        state.ResumeTiming();
    }

    state.counters["points"] = static_cast<double> (points);
    state.counters["watched"] = watched ? 1.0 : 0.0;
}
BENCHMARK (BM_TempoCurveLoad)->Args ({ 100, 0 })->Args ({ 100, 1 })->Args ({ 1000, 0 })->Args ({ 1000, 1 })
    ->Unit (benchmark::kMillisecond);
} // namespace
