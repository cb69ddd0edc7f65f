// What an automation lane costs per paint and per mouse move (the nearest value tag), with
// curves of 1,000 and 10,000 nodes spread over a 500-bar score, the lane 1920 px wide at the
// default zoom and scrolled to the middle of the score.
#include "products/nox/lanes/AuLane.h"
#include "support/BenchCurves.h"
#include "support/FakeNoxara.h"
#include "support/ScoreBuilder.h"

#include <benchmark/benchmark.h>

namespace
{
struct AutomationRig
{
    explicit AutomationRig (int nodes)
    {
        quill::test::buildBenchControllerScore (noxara.getScore(), camera, nodes);
        lane = std::make_unique<nox::au::AuLane> (nox::Staff (noxara.getScore().getStaff (1)), 7,
                                                  nox::LaneContext (noxara.getScore(), camera, snap), noxara);
        lane->setSize (1920, 150);
    }

    juce::ScopedJuceInitialiser_GUI gui;
    quill::test::FakeNoxara noxara;
    nox::CameraState camera { juce::ValueTree (nox::CameraState::CAMERA_STATE) };
    nox::SnapSettings snap { juce::ValueTree (nox::SnapSettings::SNAP_SETTINGS) };
    std::unique_ptr<nox::au::AuLane> lane;
    juce::Image image { juce::Image::ARGB, 1920, 150, true };
};

void BM_AutomationLanePaint (benchmark::State& state)
{
    AutomationRig rig (static_cast<int> (state.range (0)));

    for (auto _ : state)
    {
        juce::Graphics g (rig.image);
        rig.lane->paint (g);
        benchmark::DoNotOptimize (rig.image.getPixelAt (10, 10));
    }

    state.counters["nodes"] = static_cast<double> (state.range (0));
}
BENCHMARK (BM_AutomationLanePaint)->Arg (1000)->Arg (10000)->Unit (benchmark::kMicrosecond);

// One mouse move's search for the nearest node and the tag update, at x positions across the lane.
void BM_AutomationLaneNearestTag (benchmark::State& state)
{
    AutomationRig rig (static_cast<int> (state.range (0)));
    float x = 0.0f;

    for (auto _ : state)
    {
        rig.lane->findAndShowNearestTag (x, 60.0f);
        x = x >= 1900.0f ? 0.0f : x + 7.0f;
        benchmark::DoNotOptimize (rig.lane->hasTaggedNode());
    }

    state.counters["nodes"] = static_cast<double> (state.range (0));
}
BENCHMARK (BM_AutomationLaneNearestTag)->Arg (1000)->Arg (10000)->Unit (benchmark::kMicrosecond);
} // namespace
