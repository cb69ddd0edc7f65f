// What one paint of a lane's grids costs: the bar and beat grid and the snap grid of a lane
// 1920 px wide, scrolled to the middle of scores of 150, 600 and 2,400 bars at the default zoom.
// Only the bars that reach into the paint's clip are drawn, so the cost should not grow with
// the score.
#include "products/nox/editor/lanekit/Lane.h"
#include "products/nox/model/QuantizeValue.h"
#include "support/ScoreBuilder.h"

#include <benchmark/benchmark.h>

namespace
{
struct GridRig
{
    explicit GridRig (int bars)
    {
        quill::test::ScoreBuilder builder (score);
        // Mostly 4/4, a 3/4 bar every eighth bar and a 6/8 bar every sixteenth.
        for (int i = 0; i < bars; ++i)
            i % 16 == 15 ? builder.bar (6, 8) : i % 8 == 7 ? builder.bar (3, 4) : builder.bar (4, 4);

        camera.tree.setProperty (nox::CameraState::scrollX, builder.endTicks() / 2, nullptr);
        snap.tree.setProperty (nox::SnapSettings::quantizeValue, nox::QuantizeValue (32, {}).toString(), nullptr);
        lane.setSize (1920, 120);
    }

    juce::ScopedJuceInitialiser_GUI gui;
    nox::Score score { juce::ValueTree (nox::Score::SCORE) };
    nox::CameraState camera { juce::ValueTree (nox::CameraState::CAMERA_STATE) };
    nox::SnapSettings snap { juce::ValueTree (nox::SnapSettings::SNAP_SETTINGS) };
    nox::Lane lane { nox::LaneContext (score, camera, snap) };
    juce::Image image { juce::Image::ARGB, 1920, 120, true };
};

void BM_LaneGrids (benchmark::State& state)
{
    GridRig rig (static_cast<int> (state.range (0)));

    for (auto _ : state)
    {
        juce::Graphics g (rig.image);
        rig.lane.paintBarAndBeatsGrid (g);
        rig.lane.paintSnapGrid (g);
        benchmark::DoNotOptimize (rig.image.getPixelAt (10, 10));
    }

    state.counters["bars"] = static_cast<double> (state.range (0));
}
BENCHMARK (BM_LaneGrids)->Arg (150)->Arg (600)->Arg (2400)->Unit (benchmark::kMicrosecond);

// The same paint through a narrow clip (one 64-px strip of the lane), as a small repaint does.
void BM_LaneGridsNarrowClip (benchmark::State& state)
{
    GridRig rig (static_cast<int> (state.range (0)));

    for (auto _ : state)
    {
        juce::Graphics g (rig.image);
        g.reduceClipRegion (900, 0, 64, 120);
        rig.lane.paintBarAndBeatsGrid (g);
        rig.lane.paintSnapGrid (g);
        benchmark::DoNotOptimize (rig.image.getPixelAt (910, 10));
    }
}
BENCHMARK (BM_LaneGridsNarrowClip)->Arg (150)->Arg (600)->Arg (2400)->Unit (benchmark::kMicrosecond);
} // namespace
