// What the key editor costs on a large score, its real body at 1920 x 1080 painted with the
// software renderer into an image (no display round trips):
// - a whole frame zoomed out over about 20,000 notes, velocity lanes and the tempo tray shown,
//   beside a baseline that fills exactly the rectangles the frame filled, in their colours;
// - a scroll step (Shift-wheel: 80 px) and a zoom step (Ctrl-wheel) with the paint of what
//   each dirties, and a play-line update while playing (its area and time);
// - a 200-sample drawing gesture of the automation tool and of the tempo tool on curves of
//   1,000, 10,000 and 100,000 nodes: one event (sample, model change, the repaint it asked
//   for) and the whole gesture; one event of the automation tool's eraser;
// - opening a generated score (reply JSON to the first painted frame), each stage reported,
//   and the reply's parse beside the framework's own parser;
// - heap per note after opening, the model alone and with the editor built.
// Goals: frame, scroll and zoom at most twice their baseline; an event under 16.7 ms; ten times
// the nodes not much more than ten times the gesture; 600 bars about four times 150.
#include "engine/utils/JsonText.h"
#include "products/nox/codecs/ScoreLoader.h"
#include "products/nox/lanes/AuLane.h"
#include "products/nox/lanes/AuLaneTool.h"
#include "products/nox/model/Poser.h"
#include "products/nox/tempo/TempoLane.h"
#include "support/BenchCurves.h"
#include "support/KeyEditorFrameRig.h"
#include "support/OffscreenWindow.h"
#include "support/Pixels.h"
#include "support/RecordingGraphicsContext.h"
#include "support/ScoreBuilder.h"
#include "support/ScoreDataGenerator.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <chrono>
#include <map>
#include <memory>

namespace
{
namespace key_editor_bench
{
constexpr int frameWidth = 1920, frameHeight = 1080;
constexpr float baseZoom = 0.15625f;
constexpr int gestureSamples = 200;

// Eight dense staves of 128 bars (64 notes a bar) zoomed out to a fifth (32 px a bar): about
// 20,000 notes in view below the tray. The play line and a few hit points lie in view.
struct DenseFrame
{
    DenseFrame()
    {
        rig.fillDenseScore (8, 128);
        rig.camera.tree.setProperty (nox::CameraState::zoomX, baseZoom * 0.2f, nullptr);
        rig.camera.tree.setProperty (nox::CameraState::scrollX, 1024.0f * 8, nullptr);
        rig.build (true, true);
        rig.window.paintWhole();
    }

    quill::test::KeyEditorFrameRig rig { frameWidth, frameHeight };
};

// Fills of one whole frame, recorded while it paints.
quill::test::RecordingGraphicsContext::OtherDrawing recordFrame (DenseFrame& frame, juce::Image& image,
                                                                 std::vector<quill::test::RecordingGraphicsContext::Fill>& fills)
{
    juce::LowLevelGraphicsSoftwareRenderer renderer (image);
    quill::test::RecordingGraphicsContext recorder (renderer);
    frame.rig.window.paintThrough (recorder);
    fills = recorder.getFills();
    return recorder.getOtherDrawing();
}

void BM_FrameBaselineFills (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI gui;
    DenseFrame frame;
    juce::Image image (juce::Image::ARGB, frameWidth, frameHeight, true);
    std::vector<quill::test::RecordingGraphicsContext::Fill> fills;
    const auto other = recordFrame (frame, image, fills);

    for (auto _ : state)
    {
        juce::Graphics g (image);
        for (const auto& fill : fills)
        {
            g.setColour (fill.colour);
            g.fillRect (fill.area);
        }
        benchmark::DoNotOptimize (image.getPixelAt (10, 10));
    }

    state.counters["fills"] = static_cast<double> (fills.size());
    state.counters["otherDrawing"] = other.total();
}
BENCHMARK (BM_FrameBaselineFills)->Unit (benchmark::kMillisecond);

void BM_FrameWhole (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI gui;
    DenseFrame frame;

    for (auto _ : state)
    {
        frame.rig.window.paintWhole();
        benchmark::DoNotOptimize (frame.rig.window.getImage().getPixelAt (10, 10));
    }

    state.counters["visibleNotes"] = frame.rig.countVisibleNotes();
}
BENCHMARK (BM_FrameWhole)->Unit (benchmark::kMillisecond);

// The dense frame zoomed in to three times the default (a sixteenth 30 px wide), where every
// note shows its name.
void BM_FrameWholeZoomedIn (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI gui;
    DenseFrame frame;
    frame.rig.editor->setZoomRatioXWithPlayLineAnchor (3.0f);
    frame.rig.window.paintWhole();

    for (auto _ : state)
    {
        frame.rig.window.paintWhole();
        benchmark::DoNotOptimize (frame.rig.window.getImage().getPixelAt (10, 10));
    }

    state.counters["visibleNotes"] = frame.rig.countVisibleNotes();
}
BENCHMARK (BM_FrameWholeZoomedIn)->Unit (benchmark::kMillisecond);

double pendingArea (const juce::RectangleList<int>& region)
{
    double area = 0.0;
    for (const auto& r : region)
        area += static_cast<double> (r.getWidth()) * r.getHeight();
    return area;
}

// Times a step taken forth and back in turn, each with the paint of what it dirtied, and
// reports the share of the frame that was painted.
template <typename Step>
void timeStepsWithTheirPaint (benchmark::State& state, DenseFrame& frame, Step&& step)
{
    double painted = 0.0;
    bool forth = true;
    for (auto _ : state)
    {
        step (forth);
        painted += pendingArea (frame.rig.window.paintPending());
        forth = ! forth;
    }
    state.counters["paintedShare"] = painted / static_cast<double> (state.iterations()) / (frameWidth * frameHeight);
}

// Shift-wheel: 80 px worth of ticks to the right and back, each with the paint it dirties.
void BM_ScrollStep (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI gui;
    DenseFrame frame;
    auto& controller = *frame.rig.controller;
    timeStepsWithTheirPaint (state, frame, [&] (bool right)
    {
        const auto step = controller.viewWidthToDocWidth (80.0f);
        controller.setScrollX (controller.getScrollX() + (right ? step : -step), true);
    });
}
BENCHMARK (BM_ScrollStep)->Unit (benchmark::kMillisecond);

// Ctrl-wheel: the body's zoom ratio up and down by 0.1 (the play line kept in place), each with
// the paint it dirties.
void BM_ZoomStep (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI gui;
    DenseFrame frame;
    auto& editor = *frame.rig.editor;
    timeStepsWithTheirPaint (state, frame, [&] (bool in) { editor.setZoomRatioXWithPlayLineAnchor (in ? 0.3f : 0.2f); });
}
BENCHMARK (BM_ZoomStep)->Unit (benchmark::kMillisecond);

// The host reports the play line moving on by a sixteenth while playing.
void BM_PlayLineUpdate (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI gui;
    DenseFrame frame;
    auto& transport = frame.rig.noxara.transport;
    transport.setCurrentPlayStartedFrom (nox::Poser (10, 0));
    transport.play();
    frame.rig.window.paintWhole();
    int ticks = 20 * 1024;
    double painted = 0.0;

    for (auto _ : state)
    {
        ticks = ticks >= 40 * 1024 ? 20 * 1024 : ticks + 64;
        transport.setPlayLinePoser (nox::Poser (1 + ticks / 1024, ticks % 1024));
        painted += pendingArea (frame.rig.window.paintPending());
    }

    state.counters["paintedPx"] = painted / static_cast<double> (state.iterations());
}
BENCHMARK (BM_PlayLineUpdate)->Unit (benchmark::kMicrosecond);

// An automation lane 1920 px wide on a 500-bar score with `nodes` nodes, its real tool, in a
// window of its own; the gesture crosses 1,000 px in the middle of the view.
struct AutomationGesture
{
    explicit AutomationGesture (int nodes, juce::ModifierKeys keysToUse = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier))
        : keys (keysToUse)
    {
        quill::test::buildBenchControllerScore (noxara.getScore(), camera, nodes);
        lane = std::make_unique<nox::au::AuLane> (nox::Staff (noxara.getScore().getStaff (1)), 7,
                                                  nox::LaneContext (noxara.getScore(), camera, snap), noxara);
        tool = std::make_unique<nox::au::AuLaneTool> (*lane, noxara);
        lane->setTool (tool.get());
        lane->setAuLaneTool (tool.get());
        tool->connectToCanvas (*lane);
        lane->setBounds (0, 0, frameWidth, 150);
        window.addAndMakeVisible (*lane);
        window.paintWhole();
    }

    ~AutomationGesture()
    {
        window.removeAllChildren();
        tool.reset();
        lane.reset();
    }

    juce::MouseEvent sample (int s, int lift) const
    {
        return quill::test::makeMouseEvent (*lane, { 460.0f + 5.0f * s, 20.0f + static_cast<float> ((s * 7 + lift) % 100) }, keys);
    }

    juce::ModifierKeys keys;
    quill::test::FakeNoxara noxara;
    nox::CameraState camera { juce::ValueTree (nox::CameraState::CAMERA_STATE) };
    nox::SnapSettings snap { juce::ValueTree (nox::SnapSettings::SNAP_SETTINGS) };
    quill::test::OffscreenWindow window { frameWidth, 150 };
    std::unique_ptr<nox::au::AuLane> lane;
    std::unique_ptr<nox::au::AuLaneTool> tool;
};

// A tempo tray 1,900 px wide on a tempo curve of `points` points 64 ticks apart (a rit. mark
// with its probes every 64 bars), its real tool, in a window of its own; the gesture samples
// every 16 ticks from the middle of the view.
struct TempoGesture
{
    explicit TempoGesture (int points)
    {
        const auto bars = points * 64 / 1024 + 2;
        quill::test::ScoreBuilder (noxara.score).bars (bars, 4, 4);
        quill::test::fillBenchTempoCurve (noxara.score, points, 64);
        camera.tree.setProperty (nox::CameraState::scrollX, (points / 2) * 64 - 4000, nullptr);
        tray = std::make_unique<nox::TempoTray> (noxara.score.getOrCreateTempoCurve(),
                                                 nox::LaneContext (noxara.score, camera, snap), noxara, tempoState);
        tray->setBounds (0, 0, frameWidth - 20, 200);
        window.addAndMakeVisible (*tray);
        window.paintWhole();
    }

    ~TempoGesture()
    {
        window.removeAllChildren();
        tray.reset();
    }

    juce::MouseEvent sample (int s, int lift) const
    {
        // 16 ticks are 2.5 px at the default zoom.
        return quill::test::makeMouseEvent (tray->getLane(), { 625.0f + 2.5f * s, 40.0f + static_cast<float> ((s + lift) % 60) });
    }

    quill::test::FakeNoxara noxara;
    nox::NoxTempoState tempoState { noxara.getNoxState().getOrCreateTempoState() };
    nox::CameraState camera { juce::ValueTree (nox::CameraState::CAMERA_STATE) };
    nox::SnapSettings snap { juce::ValueTree (nox::SnapSettings::SNAP_SETTINGS) };
    quill::test::OffscreenWindow window { frameWidth, 200 };
    std::unique_ptr<nox::TempoTray> tray;
};

juce::Component& gestureTarget (AutomationGesture& g) { return *g.lane; }
juce::Component& gestureTarget (TempoGesture& g) { return g.tray->getLane(); }

// The automation tool's eraser (Ctrl held): the same gesture erases the nodes it crosses.
struct EraserGesture : AutomationGesture
{
    explicit EraserGesture (int nodes)
        : AutomationGesture (nodes, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier))
    {
    }
};

// One drag event and the paint of what it dirtied, the gesture's samples going back and forth.
template <typename Gesture>
void gestureEvent (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI gui;
    Gesture gesture (static_cast<int> (state.range (0)));
    auto& target = gestureTarget (gesture);
    target.mouseDown (gesture.sample (0, 0));
    gesture.window.paintPending();
    int s = 1, direction = 1;
    double painted = 0.0;

    for (auto _ : state)
    {
        target.mouseDrag (gesture.sample (s, 0));
        painted += pendingArea (gesture.window.paintPending());
        if (s == gestureSamples - 1 || s == 0)
            direction = -direction;
        s += direction;
    }

    target.mouseUp (gesture.sample (s, 0));
    state.counters["nodes"] = static_cast<double> (state.range (0));
    state.counters["paintedPx"] = painted / static_cast<double> (state.iterations());
}

// Press, 200 samples, release, with every paint the gesture asks for.
template <typename Gesture>
void wholeGesture (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI gui;
    Gesture gesture (static_cast<int> (state.range (0)));
    auto& target = gestureTarget (gesture);
    int lift = 0;

    for (auto _ : state)
    {
        target.mouseDown (gesture.sample (0, lift));
        gesture.window.paintPending();
        for (int s = 1; s < gestureSamples; ++s)
        {
            target.mouseDrag (gesture.sample (s, lift));
            gesture.window.paintPending();
        }
        target.mouseUp (gesture.sample (gestureSamples - 1, lift));
        gesture.window.paintPending();
        gesture.noxara.sender.requests.clear();
        lift = lift == 0 ? 30 : 0;
    }

    state.counters["nodes"] = static_cast<double> (state.range (0));
    state.SetComplexityN (state.range (0));
}

void BM_AutomationGestureEvent (benchmark::State& state) { gestureEvent<AutomationGesture> (state); }
void BM_AutomationGesture (benchmark::State& state) { wholeGesture<AutomationGesture> (state); }
void BM_AutomationEraserEvent (benchmark::State& state) { gestureEvent<EraserGesture> (state); }
void BM_TempoGestureEvent (benchmark::State& state) { gestureEvent<TempoGesture> (state); }
void BM_TempoGesture (benchmark::State& state) { wholeGesture<TempoGesture> (state); }

BENCHMARK (BM_AutomationGestureEvent)->Arg (1000)->Arg (10000)->Arg (100000)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_AutomationEraserEvent)->Arg (1000)->Arg (10000)->Arg (100000)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_AutomationGesture)->Arg (1000)->Arg (10000)->Arg (100000)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_TempoGestureEvent)->Arg (1000)->Arg (10000)->Arg (100000)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_TempoGesture)->Arg (1000)->Arg (10000)->Arg (100000)->Unit (benchmark::kMillisecond);

const quill::test::ScoreDataGenerator::Result& generated (int staves, int bars)
{
    static std::map<std::pair<int, int>, quill::test::ScoreDataGenerator::Result> cache;
    const auto key = std::make_pair (staves, bars);
    if (const auto found = cache.find (key); found != cache.end())
        return found->second;
    quill::test::ScoreDataGenerator::Params params;
    params.staves = staves;
    params.bars = bars;
    return cache.emplace (key, quill::test::ScoreDataGenerator::generate (params)).first->second;
}

double millisSince (std::chrono::steady_clock::time_point& mark)
{
    const auto now = std::chrono::steady_clock::now();
    const auto ms = std::chrono::duration<double, std::milli> (now - mark).count();
    mark = now;
    return ms;
}

// From the reply text to the first painted frame: parse, load into the model, the body with
// its rows (velocity lanes and tray shown), the first whole paint.
void BM_Open (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI gui;
    const auto& score = generated (static_cast<int> (state.range (0)), static_cast<int> (state.range (1)));
    double parse = 0.0, load = 0.0, build = 0.0, paint = 0.0;

    for (auto _ : state)
    {
        auto rig = std::make_unique<quill::test::KeyEditorFrameRig> (frameWidth, frameHeight);
        auto mark = std::chrono::steady_clock::now();
        const auto reply = JsonText::parse (score.json);
        parse += millisSince (mark);
        nox::score::io::ScoreLoader (rig->noxara.getScore(), rig->noxara.getTransport()).load (reply, nox::score::io::DecodeMode::full);
        load += millisSince (mark);
        rig->build (true, true);
        build += millisSince (mark);
        rig->window.paintWhole();
        paint += millisSince (mark);

        state.PauseTiming();
        rig.reset();
        state.ResumeTiming();
    }

    const auto n = static_cast<double> (state.iterations());
    state.counters["parseMs"] = parse / n;
    state.counters["loadMs"] = load / n;
    state.counters["buildMs"] = build / n;
    state.counters["paintMs"] = paint / n;
    state.counters["notes"] = score.counts.writtenNotes + score.counts.phantomNotes;
}
BENCHMARK (BM_Open)->ArgNames ({ "staves", "bars" })->Args ({ 60, 150 })->Args ({ 60, 600 })->Unit (benchmark::kMillisecond)->Iterations (1);

// The reply's text read as the application reads it, beside the framework's own parser.
void BM_ParseScoreReply (benchmark::State& state)
{
    const auto& score = generated (60, static_cast<int> (state.range (1)));
    const bool framework = state.range (0) == 0;

    for (auto _ : state)
    {
        const auto reply = framework ? juce::JSON::parse (score.json) : JsonText::parse (score.json);
        benchmark::DoNotOptimize (reply.isObject());
    }

    state.counters["megabytes"] = static_cast<double> (score.json.getNumBytesAsUTF8()) / 1.0e6;
}
BENCHMARK (BM_ParseScoreReply)->ArgNames ({ "replyReader", "bars" })->Args ({ 0, 600 })->Args ({ 1, 150 })->Args ({ 1, 600 })->Unit (benchmark::kMillisecond);

size_t heapInUse()
{
    return mallinfo2().uordblks;
}

// Heap growth per note after opening: the model alone, then with the editor built on it.
void BM_MemoryPerNote (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI gui;
    const auto& score = generated (static_cast<int> (state.range (0)), static_cast<int> (state.range (1)));
    const auto notes = static_cast<double> (score.counts.writtenNotes + score.counts.phantomNotes);
    double model = 0.0, editor = 0.0;

    for (auto _ : state)
    {
        const auto before = static_cast<double> (heapInUse());
        auto rig = std::make_unique<quill::test::KeyEditorFrameRig> (frameWidth, frameHeight);
        {
            const auto reply = JsonText::parse (score.json);
            nox::score::io::ScoreLoader (rig->noxara.getScore(), rig->noxara.getTransport()).load (reply, nox::score::io::DecodeMode::full);
        }
        const auto loaded = static_cast<double> (heapInUse());
        rig->build (true, true);
        rig->window.paintWhole();
        const auto built = static_cast<double> (heapInUse());
        model = (loaded - before) / notes;
        editor = (built - before) / notes;
        rig.reset();
    }

    state.counters["modelBytesPerNote"] = model;
    state.counters["withEditorBytesPerNote"] = editor;
    state.counters["notes"] = notes;
}
BENCHMARK (BM_MemoryPerNote)->ArgNames ({ "staves", "bars" })->Args ({ 60, 600 })->Unit (benchmark::kMillisecond)->Iterations (1);
} // namespace key_editor_bench
} // namespace
