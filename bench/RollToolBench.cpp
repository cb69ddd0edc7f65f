// What the note tool and the track rows cost as the score grows: one drag event and a whole
// press-drag-release with 1,000 notes selected among 20,000 on 60 staves (a drag touches the
// selected notes, the release scans every note for previews), one rubber-band drag event over
// 60 lanes (every roll is asked), and a sync of the tracks and a layout at 60 and 200 staves
// (each goes once over the staves). All should grow linearly.
#include "products/nox/core/TrackStyleSvc.h"
#include "products/nox/editor/lanekit/Lane.h"
#include "products/nox/editor/RollMultiLaneSvc.h"
#include "products/nox/editor/TrackLane.h"
#include "products/nox/editor/TracksArea.h"
#include "products/nox/lanes/RollGrid.h"
#include "products/nox/lanes/RollGridTool.h"
#include "products/nox/lanes/RollNote.h"
#include "products/nox/lanes/RollPort.h"
#include "products/nox/model/ScoreMetaData.h"
#include "support/Pixels.h"
#include "support/TracksAreaRig.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr int rollToolBenchBars = 200;

// Staves with notes spread over 200 bars, every `selectEvery`-th note selected; the tracks
// area 2,000 px wide with rows of 120 px, the tool in pointer mode.
struct RollToolBenchRig : quill::test::TracksAreaRig
{
    RollToolBenchRig (int staves, int notes, int selectEvery)
    {
        builder.bars (rollToolBenchBars, 4, 4);
        for (int id = 1; id <= staves; ++id)
            builder.staff (id, "S");
        snap.tree.setProperty (nox::SnapSettings::enabled, false, nullptr);
        for (int i = 0; i < notes; ++i)
        {
            const auto staffId = 1 + i % staves;
            const auto bar = 1 + (i / staves) % rollToolBenchBars;
            auto note = builder.phantomNote (staffId, bar, (i * 64) % 1024, 60 + i % 12, 128);
            if (selectEvery > 0 && i % selectEvery == 0)
                note.tree.setProperty (nox::Note::selected, true, nullptr);
        }
        tool = std::make_unique<nox::roll::RollGridTool> (svc, timeLane, editorState, noxara);
        area.getLanesArea().setRollGridTool (tool.get());
        area.setSize (2100, 120 * staves);
        area.syncTracksFromScore();
        layOut (120 * staves);
    }

    ~RollToolBenchRig() { tool.reset(); }

    nox::TrackLane& laneAt (int index) { return *area.getLanesArea().getTrackLanePtrs()[static_cast<size_t> (index)]; }

    nox::RollMultiLaneSvc svc { area.getLanesArea(), noxara };
    nox::Lane timeLane { nox::LaneContext (noxara.getScore(), camera, snap) };
    std::unique_ptr<nox::roll::RollGridTool> tool;
};

// The press on the first selected note, with its hit, in its grid's coordinates.
struct RollToolBenchPress
{
    explicit RollToolBenchPress (RollToolBenchRig& rig)
        : grid (rig.laneAt (0).getRollPort().getGrid())
    {
        for (const auto& rollNote : grid.getRollNotes())
            if (static_cast<bool> (rollNote->getNote().tree[nox::Note::selected]))
            {
                at = rollNote->getViewBounds().getCentre();
                break;
            }
        hit = grid.classifyHit (at.x, at.y);
    }

    juce::MouseEvent event (float dx) const { return quill::test::makeMouseEvent (grid, at + juce::Point<float> (dx, 0.0f)); }

    nox::roll::RollGrid& grid;
    juce::Point<float> at;
    nox::roll::RollHitResult hit;
};

void BM_RollToolNoteDragEvent (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI gui;
    RollToolBenchRig rig (60, 20000, 20);
    RollToolBenchPress press (rig);
    rig.tool->handleMouseDown (press.event (0.0f), &press.hit);
    const auto right = press.event (30.0f), left = press.event (-30.0f);
    bool toRight = true;

    for (auto _ : state)
    {
        rig.tool->handleMouseDrag (toRight ? right : left, press.hit);
        toRight = ! toRight;
    }
    rig.tool->handleMouseUp (right);
}
BENCHMARK (BM_RollToolNoteDragEvent)->Unit (benchmark::kMillisecond);

void BM_RollToolNotePressDragRelease (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI gui;
    RollToolBenchRig rig (60, 20000, 20);
    RollToolBenchPress press (rig);
    const auto there = press.event (20.0f), back = press.event (-20.0f);
    bool toRight = true;

    for (auto _ : state)
    {
        // The notes move 20 px and back in turn, so each gesture starts where the last ended.
        const auto& target = toRight ? there : back;
        rig.tool->handleMouseDown (press.event (0.0f), &press.hit);
        rig.tool->handleMouseDrag (target, press.hit);
        rig.tool->handleMouseUp (target);
        rig.noxara.sender.requests.clear();
        press.at = press.at + juce::Point<float> (toRight ? 20.0f : -20.0f, 0.0f);
        press.hit = press.grid.classifyHit (press.at.x, press.at.y);
        toRight = ! toRight;
    }
}
BENCHMARK (BM_RollToolNotePressDragRelease)->Unit (benchmark::kMillisecond);

void BM_RollToolRubberBandDragEvent (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI gui;
    RollToolBenchRig rig (60, 20000, 0);
    auto& first = rig.laneAt (0).getRollPort().getGrid();
    const nox::roll::RollHitResult land;
    rig.tool->handleMouseDown (quill::test::makeMouseEvent (first, { 5.0f, 5.0f }), &land);
    // Points far down the column, in the first grid's coordinates.
    const auto wide = quill::test::makeMouseEvent (first, { 1500.0f, 120.0f * 59.0f + 60.0f });
    const auto narrow = quill::test::makeMouseEvent (first, { 700.0f, 120.0f * 59.0f + 30.0f });
    bool toWide = true;

    for (auto _ : state)
    {
        rig.tool->handleMouseDrag (toWide ? wide : narrow, land);
        toWide = ! toWide;
    }
    rig.tool->handleMouseUp (wide);
}
BENCHMARK (BM_RollToolRubberBandDragEvent)->Unit (benchmark::kMillisecond);

void BM_TracksSync (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI gui;
    const auto staves = static_cast<int> (state.range (0));
    RollToolBenchRig rig (staves, staves * 10, 0);

    for (auto _ : state)
        rig.area.syncTracksFromScore();
    state.counters["staves"] = staves;
}
BENCHMARK (BM_TracksSync)->Arg (60)->Arg (200)->Unit (benchmark::kMicrosecond);

void BM_TracksLayout (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI gui;
    const auto staves = static_cast<int> (state.range (0));
    RollToolBenchRig rig (staves, staves * 10, 0);
    int scroll = 0;

    for (auto _ : state)
    {
        rig.area.updateTrackLayout (0, scroll, 800, rig.scrollBar, scroll);
        scroll = scroll == 0 ? 500 : 0;
    }
    state.counters["staves"] = staves;
}
BENCHMARK (BM_TracksLayout)->Arg (60)->Arg (200)->Unit (benchmark::kMicrosecond);
} // namespace
