// What a velocity lane costs per stroke event (the value at the mouse written into the notes
// under it: the staff's position map rebuilt and every note looked at) and per paint (whole and
// a play-line strip), with 1,000 and 10,000 notes spread over a 500-bar score (every fourth
// position a chord of two, written and phantom notes alternating), the lane 1920 px wide at
// the default zoom and scrolled to the middle of the score.
#include "products/nox/lanes/VelCon.h"
#include "products/nox/lanes/VelLane.h"
#include "products/nox/lanes/VelLaneTool.h"
#include "support/FakeNoxara.h"
#include "support/ScoreBuilder.h"

#include <benchmark/benchmark.h>

namespace
{
struct VelocityRig
{
    explicit VelocityRig (int notes)
    {
        quill::test::ScoreBuilder builder (noxara.getScore());
        builder.bars (500, 4, 4);
        builder.staff (1, "Violin");
        const auto spacing = 500 * 1024 / notes;
        for (int i = 0; i < notes; ++i)
        {
            const auto ticks = (i % 4 == 1 ? i - 1 : i) * spacing;
            auto note = i % 2 == 0 ? builder.note (1, ticks / 1024 + 1, ticks % 1024, 48 + i % 24, spacing)
                                   : builder.phantomNote (1, ticks / 1024 + 1, ticks % 1024, 48 + i % 24, spacing);
            note.tree.setProperty (nox::Note::vel, 20 + i % 100, nullptr);
            note.tree.setProperty (nox::Note::soundVel, 20 + i % 100, nullptr);
            note.tree.setProperty (nox::Note::useSoundVel, i % 3 != 0, nullptr);
        }
        camera.tree.setProperty (nox::CameraState::scrollX, builder.endTicks() / 2, nullptr);
        velCon = std::make_unique<nox::ve::VelCon> (nox::Staff (noxara.getScore().getStaff (1)), noxara,
                                                    nox::LaneContext (noxara.getScore(), camera, snap));
        velCon->setSize (1920, 150);
    }

    juce::ScopedJuceInitialiser_GUI gui;
    quill::test::FakeNoxara noxara;
    nox::CameraState camera { juce::ValueTree (nox::CameraState::CAMERA_STATE) };
    nox::SnapSettings snap { juce::ValueTree (nox::SnapSettings::SNAP_SETTINGS) };
    std::unique_ptr<nox::ve::VelCon> velCon;
    juce::Image image { juce::Image::ARGB, 1920, 150, true };
};

void BM_VelocityLaneStrokeEvent (benchmark::State& state)
{
    VelocityRig rig (static_cast<int> (state.range (0)));
    auto& tool = rig.velCon->getTool();
    float x = 0.0f;

    for (auto _ : state)
    {
        tool.updateVelocities (x, 40.0f + x / 40.0f);
        x = x >= 1900.0f ? 0.0f : x + 7.0f;
    }

    benchmark::DoNotOptimize (tool.getTouchedNotes().size());
    state.counters["notes"] = static_cast<double> (state.range (0));
}
BENCHMARK (BM_VelocityLaneStrokeEvent)->Arg (1000)->Arg (10000)->Arg (100000)->Unit (benchmark::kMicrosecond);

void BM_VelocityLanePaint (benchmark::State& state)
{
    VelocityRig rig (static_cast<int> (state.range (0)));

    for (auto _ : state)
    {
        juce::Graphics g (rig.image);
        rig.velCon->getLane().paint (g);
        benchmark::DoNotOptimize (rig.image.getPixelAt (10, 10));
    }

    state.counters["notes"] = static_cast<double> (state.range (0));
}
BENCHMARK (BM_VelocityLanePaint)->Arg (1000)->Arg (10000)->Unit (benchmark::kMicrosecond);

// A play-line strip: 2 px of the lane repainted, as while playing; the notes it needs are
// found without visiting the others.
void BM_VelocityLaneStripPaint (benchmark::State& state)
{
    VelocityRig rig (static_cast<int> (state.range (0)));

    for (auto _ : state)
    {
        juce::Graphics g (rig.image);
        g.reduceClipRegion (960, 0, 2, 150);
        rig.velCon->getLane().paint (g);
        benchmark::DoNotOptimize (rig.image.getPixelAt (960, 10));
    }

    state.counters["notes"] = static_cast<double> (state.range (0));
}
BENCHMARK (BM_VelocityLaneStripPaint)->Arg (1000)->Arg (10000)->Unit (benchmark::kMicrosecond);
} // namespace
