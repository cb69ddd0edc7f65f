#include "products/nox/editor/lanekit/Lane.h"
#include "products/nox/editor/lanekit/LaneElem.h"
#include "products/nox/model/QuantizeValue.h"
#include "support/Pixels.h"
#include "support/ScoreBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace nox
{
namespace
{
namespace lane_test
{
using quill::test::argbAt;
using quill::test::paintToImage;
using quill::test::ScoreBuilder;

// A score, the key editor's camera and snap trees, and a lane on them.
struct Rig
{
    Rig()
    {
        lane.setBounds (0, 0, 800, 60);
        lane.setVisible (true);
    }

    void setCamera (std::optional<double> zoom, std::optional<double> scroll)
    {
        camera.tree.removeAllProperties (nullptr);
        if (zoom.has_value())
            camera.tree.setProperty (CameraState::zoomX, *zoom, nullptr);
        if (scroll.has_value())
            camera.tree.setProperty (CameraState::scrollX, *scroll, nullptr);
    }

    void setSnapTicks (int resolution) // a whole note divided by the resolution; 0 switches snapping off
    {
        snap.tree.setProperty (SnapSettings::enabled, resolution > 0, nullptr);
        if (resolution > 0)
            snap.tree.setProperty (SnapSettings::quantizeValue, QuantizeValue (resolution, {}).toString(), nullptr);
    }

    Score score { juce::ValueTree (Score::SCORE) };
    CameraState camera { juce::ValueTree (CameraState::CAMERA_STATE) };
    SnapSettings snap { juce::ValueTree (SnapSettings::SNAP_SETTINGS) };
    Lane lane { LaneContext (score, camera, snap) };
};

// An element that is just a rectangle.
struct Box final : LaneElem
{
    Box (ILane& lane, juce::Rectangle<float> r) : LaneElem (lane), rect (r) {}
    juce::Rectangle<float> viewBounds() const override { return rect; }
    juce::Rectangle<float> rect;
};

// Records what the lane asks to repaint, as the component's cached image hears it.
struct RepaintLog final : juce::CachedComponentImage
{
    void paint (juce::Graphics&) override {}
    bool invalidateAll() override
    {
        whole = true;
        return true;
    }
    bool invalidate (const juce::Rectangle<int>& area) override
    {
        areas.push_back (area);
        return true;
    }
    void releaseResources() override {}

    std::vector<juce::Rectangle<int>> areas;
    bool whole = false;
};

juce::uint8 alphaAt (const juce::Image& image, int x, int y)
{
    return image.getPixelAt (x, y).getAlpha();
}
} // namespace lane_test
} // namespace

using namespace lane_test;

// Ticks to view x and back through the camera tree, read at each call.
TEST (LaneTest, MapsTicksThroughTheCamera)
{
    Rig rig;
    ScoreBuilder (rig.score).bars (2, 4, 4);
    auto& lane = rig.lane;
    const auto nan = std::numeric_limits<double>::quiet_NaN();

    struct Row
    {
        const char* what;
        std::optional<double> zoom, scroll;
        int tick;
        float viewX;
        float ticksAtViewX0;
    };
    const Row rows[] {
        { "no camera keys", std::nullopt, std::nullopt, 256, 40.0f, 0.0f },
        { "scroll 100.4 rounds to 100 for view x only", std::nullopt, 100.4, 100, 0.0f, 100.4f },
        { "scroll 100.5 ties to even: 100", std::nullopt, 100.5, 100, 0.0f, 100.5f },
        { "scroll 101.5 ties to even: 102", std::nullopt, 101.5, 102, 0.0f, 101.5f },
        { "zoom 1 with scroll 1024", 1.0, 1024.0, 1280, 256.0f, 1024.0f },
        { "zoom 0 reads as the default", 0.0, 0.0, 256, 40.0f, 0.0f },
        { "negative zoom reads as the default", -1.0, 0.0, 256, 40.0f, 0.0f },
        { "zoom NaN reads as the default", nan, 0.0, 256, 40.0f, 0.0f },
    };

    for (const auto& r : rows)
    {
        SCOPED_TRACE (r.what);
        rig.setCamera (r.zoom, r.scroll);
        EXPECT_FLOAT_EQ (lane.tickPositionToViewX (r.tick), r.viewX);
        EXPECT_FLOAT_EQ (lane.viewXToTicks (0.0f), r.ticksAtViewX0);
        EXPECT_FLOAT_EQ (lane.viewXToDocX (0.0f), r.ticksAtViewX0);
        EXPECT_TRUE (std::isfinite (lane.viewWidthToTicks (40.0f)));
        EXPECT_GT (lane.getZoomX(), 0.0f);
    }

    rig.setCamera (std::nullopt, std::nullopt);
    EXPECT_FLOAT_EQ (lane.tickDurationToViewWidth (1024), 160.0f);
    EXPECT_FLOAT_EQ (lane.viewWidthToTicks (160.0f), 1024.0f);
    EXPECT_FLOAT_EQ (lane.viewWidthToDocWidth (40.0f), 256.0f);
    EXPECT_FLOAT_EQ (lane.getScoreViewLeft(), 0.0f);
    EXPECT_FLOAT_EQ (lane.getScoreViewRight(), 320.0f);
}

// Posers map through their bar's start; a bar the score lacks maps to tick 0 or to none.
TEST (LaneTest, MapsPosersThroughTheirBars)
{
    Rig rig;
    ScoreBuilder (rig.score).bar (4, 4).bar (3, 4).bar (4, 4); // bars 1, 2, 3 at 0, 1024, 1792
    rig.setCamera (std::nullopt, 1024.0);
    auto& lane = rig.lane;

    EXPECT_EQ (lane.poserToTicks (2, 100), 1124);
    EXPECT_FLOAT_EQ (lane.poserToViewX (2, 256), 40.0f);
    EXPECT_FLOAT_EQ (lane.poserToViewX (Poser (3, 0)), 120.0f);
    EXPECT_EQ (lane.poserToViewXOp (Poser (3, 0)), std::optional<float> (120.0f));

    EXPECT_FLOAT_EQ (lane.poserToViewX (Poser (9, 512)), -160.0f) << "a missing bar reads as tick 0";
    EXPECT_FLOAT_EQ (lane.poserToViewX (9, 512), -160.0f);
    EXPECT_FALSE (lane.poserToViewXOp (Poser (9, 512)).has_value());

    struct Row
    {
        float viewX;
        std::optional<Poser> poser;
    };
    const Row rows[] {
        { 0.0f, Poser (2, 0) },
        { 40.03f, Poser (2, 256) },      // 256.2 rounds down
        { 119.9f, Poser (2, 767) },      // 1791.36 rounds down
        { 119.95f, Poser (3, 0) },       // 1791.68 rounds up to bar 3's start
        { -160.0f, Poser (1, 0) },
        { -160.2f, std::nullopt },       // before the first bar
        { 2000.0f, Poser (3, 12032) },   // past the end: the last bar
    };
    for (const auto& r : rows)
        EXPECT_EQ (lane.viewXtoPoser (r.viewX), r.poser) << r.viewX;

    Rig empty;
    EXPECT_FALSE (empty.lane.viewXtoPoser (0.0f).has_value()) << "a score without bars";
    EXPECT_FLOAT_EQ (empty.lane.getScoreViewRight(), 0.0f);

    rig.camera.tree.setProperty (CameraState::scrollX, std::numeric_limits<double>::infinity(), nullptr);
    EXPECT_FALSE (lane.viewXtoPoser (0.0f).has_value()) << "no tick to round to";
}

// The later element wins where two overlap; right and bottom edges lie outside; removed
// elements are gone, the rest keep their order.
TEST (LaneTest, FindsTheTopmostElementUnderThePoint)
{
    Rig rig;
    auto& lane = rig.lane;
    Box lower (lane, { 10, 10, 40, 20 }), upper (lane, { 30, 15, 40, 20 });
    lane.addObject (lower);
    lane.addObject (upper);

    struct Row
    {
        float x, y;
        LaneElem* expected;
    };
    const Row rows[] {
        { 10, 10, &lower },   { 29.9f, 29.9f, &lower }, { 30, 15, &upper }, { 45, 20, &upper },
        { 69.9f, 34.9f, &upper }, { 70, 20, nullptr }, { 60, 35, nullptr }, { 49.99f, 12, &lower },
        { 50, 12, nullptr },   { 9.9f, 15, nullptr },
    };
    for (const auto& r : rows)
        EXPECT_EQ (lane.getObjectUnderMouse (r.x, r.y), r.expected) << r.x << ", " << r.y;

    lane.addObject (lower); // now on top, and listed twice
    EXPECT_EQ (lane.getObjectUnderMouse (45, 20), &lower);
    lane.removeObject (lower);
    EXPECT_EQ (lane.getObjects(), std::vector<LaneElem*> { &upper }) << "every entry of it goes";
    EXPECT_EQ (lane.getObjectUnderMouse (20, 12), nullptr);
    lane.removeObject (lower); // not listed: ignored
    lane.removeObject (upper);
    EXPECT_EQ (lane.getObjectUnderMouse (45, 20), nullptr);
}

// Elements paint after the lane's background, in list order.
TEST (LaneTest, PaintsElementsOverItsBackgroundInListOrder)
{
    struct Painted final : LaneElem
    {
        Painted (ILane& lane, juce::Colour c, std::vector<juce::String>& log)
            : LaneElem (lane), colour (c), order (log) {}
        juce::Rectangle<float> viewBounds() const override { return { 0, 0, 10, 10 }; }
        void paint (juce::Graphics& g) override
        {
            order.push_back (colour.toDisplayString (false));
            g.setColour (colour);
            g.fillRect (viewBounds());
        }
        juce::Colour colour;
        std::vector<juce::String>& order;
    };
    struct Background final : Lane
    {
        using Lane::Lane;
        void beforePaint (juce::Graphics& g) override { g.fillAll (juce::Colours::white); }
    };

    Rig rig;
    Background lane (rig.lane.getLaneContext());
    lane.setBounds (0, 0, 20, 20);
    std::vector<juce::String> order;
    Painted red (lane, juce::Colours::red, order), blue (lane, juce::Colours::blue, order);
    lane.addObject (red);
    lane.addObject (blue);

    const auto image = paintToImage (20, 20, [&] (juce::Graphics& g) { lane.paint (g); });
    EXPECT_EQ (order, (std::vector<juce::String> { "FF0000", "0000FF" }));
    EXPECT_EQ (argbAt (image, 5, 5), 0xff0000ffu);
    EXPECT_EQ (argbAt (image, 15, 15), 0xffffffffu);
    EXPECT_EQ (red.getDebugInfo(), "LaneElem");
    lane.removeObject (red);
    lane.removeObject (blue);
}

// A repaint request is rounded, grown by a pixel and kept inside the lane; an empty one is
// dropped. An element asks for its own bounds.
TEST (LaneTest, RepaintsTheRequestedAreaGrownByOnePixel)
{
    Rig rig;
    auto& lane = rig.lane;
    auto* log = new RepaintLog();
    lane.setCachedComponentImage (log);
    log->whole = false;

    struct Row
    {
        juce::Rectangle<float> request;
        std::optional<juce::Rectangle<int>> repainted;
    };
    const Row rows[] {
        { { 10.4f, 5.6f, 20.2f, 3.5f }, juce::Rectangle<int> (9, 5, 22, 6) },
        { { -5, -5, 10, 10 }, juce::Rectangle<int> (0, 0, 6, 6) },
        { { 795, 50, 20, 20 }, juce::Rectangle<int> (794, 49, 6, 11) },
        { { 10, 10, 0, 20 }, std::nullopt },
        { { 10, 10, 20, 0 }, std::nullopt },
        { { 10, 10, -4, 20 }, std::nullopt },
        { { 900, 10, 20, 20 }, std::nullopt }, // wholly outside
    };
    for (const auto& r : rows)
    {
        log->areas.clear();
        lane.requestRepaint (r.request);
        if (r.repainted.has_value())
            EXPECT_EQ (log->areas, std::vector<juce::Rectangle<int>> { *r.repainted }) << r.request.toString();
        else
            EXPECT_TRUE (log->areas.empty()) << r.request.toString();
    }

    Box box (lane, { 100, 20, 30, 10 });
    log->areas.clear();
    box.repaint();
    EXPECT_EQ (log->areas, (std::vector<juce::Rectangle<int>> { { 99, 19, 32, 12 } }));
    EXPECT_FALSE (log->whole);
    lane.setCachedComponentImage (nullptr);
}

// The bar line in the bar-line grey on the whole pixel, beat lines 40 px apart at the default
// zoom (none at the bar's start), beats of 256 ticks where the meter has none.
TEST (LaneTest, DrawsBarAndBeatLines)
{
    Rig rig;
    ScoreBuilder builder (rig.score);
    builder.bar (4, 4).barOfLength (1024, std::make_pair (4, 0)).barOfLength (512).bar (6, 8);
    // Bars start at view x 0, 160, 320 and 400; the 6/8 bar has beats of 128 ticks (20 px).
    const auto image = paintToImage (800, 60, [&] (juce::Graphics& g) { rig.lane.paintBarAndBeatsGrid (g); });

    for (const int x : { 0, 160, 320, 400, 520 })
        EXPECT_EQ (argbAt (image, x, 30), x == 520 ? 0u : 0xff666666u) << "bar line at " << x;

    for (const int x : { 40, 80, 120, 200, 240, 280, 360, 420, 440, 460, 480, 500 })
        EXPECT_EQ (argbAt (image, x, 30), 0x33000000u) << "beat at " << x;

    for (const int x : { 20, 39, 41, 100, 180, 300, 380, 410, 510 })
        EXPECT_EQ (argbAt (image, x, 30), 0u) << "nothing at " << x;

    EXPECT_EQ (argbAt (image, 40, 0), 0x33000000u);
    EXPECT_EQ (argbAt (image, 40, 59), 0x33000000u);

    // A scroll of half a tick off the grid: the bar line still lands on a whole pixel.
    rig.setCamera (1.0, 10.0);
    const auto scrolled = paintToImage (800, 60, [&] (juce::Graphics& g) { rig.lane.paintBarAndBeatsGrid (g); });
    EXPECT_EQ (argbAt (scrolled, 246, 30), 0x33000000u) << "first beat of bar 1 at 256 - 10";
}

// The snap step doubles until lines stand 5 px apart, restarting in every bar; a bar without
// length and snapping off draw nothing; lines are black at alpha 0.125.
TEST (LaneTest, DrawsTheSnapGrid)
{
    Rig rig;
    ScoreBuilder (rig.score).bar (4, 4).barWithoutLength (4, 4).bar (4, 4);
    rig.setSnapTicks (64); // 16 ticks: 2.5 px at the default zoom, doubled once to 32 ticks, 5 px
    auto paint = [&] { return paintToImage (600, 40, [&] (juce::Graphics& g) { rig.lane.paintSnapGrid (g); }); };
    const auto image = paint();

    // A one-pixel line centred on a whole x covers half of each neighbouring column.
    auto lineAlpha = [&] (int x) { return alphaAt (image, x - 1, 20) + alphaAt (image, x, 20); };
    int lines = 0;
    for (int x = 1; x <= 160; ++x)
        if (alphaAt (image, x, 20) > 0 && x % 5 == 0)
        {
            ++lines;
            EXPECT_NEAR (lineAlpha (x), 0x20, 2) << "black at alpha 0.125 at " << x;
            EXPECT_EQ (image.getPixelAt (x, 20).getRed(), 0);
        }
    EXPECT_EQ (lines, 32) << "the last on the next bar's start";
    EXPECT_EQ (alphaAt (image, 0, 20), 0) << "none at the first bar's start";
    EXPECT_EQ (alphaAt (image, 2, 20), 0);

    for (int x = 162; x < 320; ++x)
        EXPECT_EQ (alphaAt (image, x, 20), 0) << "the bar without length, at " << x;
    EXPECT_GT (alphaAt (image, 325, 20), 0) << "the third bar has its lines again";

    rig.setSnapTicks (4); // quarters: 40 px apart, three inside the bar and one on its end
    const auto quarters = paint();
    int quarterLines = 0;
    for (int x = 1; x <= 160; ++x)
        quarterLines += alphaAt (quarters, x, 20) > 0 && alphaAt (quarters, x - 1, 20) > 0 ? 1 : 0;
    EXPECT_EQ (quarterLines, 4);

    rig.setSnapTicks (0);
    EXPECT_EQ (quill::test::countPixels (paint(), { 0, 0, 600, 40 }, [] (juce::Colour c) { return c.getAlpha() > 0; }), 0);
}

// Zoomed far out, a step stops doubling once it reaches the bar's length, even below 5 px:
// a 4/4 bar keeps one line on its end; a bar of a billion ticks gets none, and its step
// passes the int range without overflowing.
TEST (LaneTest, StopsDoublingTheSnapStepAtTheBarLength)
{
    Rig rig;
    ScoreBuilder (rig.score).bar (4, 4).barOfLength (std::numeric_limits<int>::max() / 2 + 7);
    rig.setSnapTicks (4);
    rig.setCamera (1.0e-9, 0.0);
    const auto image = paintToImage (100, 10, [&] (juce::Graphics& g) { rig.lane.paintSnapGrid (g); });
    EXPECT_GT (alphaAt (image, 0, 5), 0) << "the first bar's line on its end";
    EXPECT_EQ (quill::test::countPixels (image, { 1, 0, 99, 10 }, [] (juce::Colour c) { return c.getAlpha() > 0; }), 0);
}

// Only the bars that reach into the clip are drawn, and they give the pixels a walk over every
// bar gives:
// on an ordered score, on one where a long bar reaches over the bars after it, and on one whose
// bar starts are out of order (which is walked whole).
TEST (LaneTest, GridsDrawTheSamePixelsWhateverTheClip)
{
    const std::function<void (Score&)> scores[] {
        [] (Score& s) { ScoreBuilder (s).bars (40, 4, 4).bar (3, 4).barWithoutLength (5, 8).barOfLength (3000, std::make_pair (7, 8)).bars (40, 6, 8); },
        [] (Score& s)
        {
            ScoreBuilder b (s);
            b.bars (60, 4, 4);
            Bar (s.getBar (15)).tree.setProperty (Bar::length, 9000, nullptr); // over the next eight, into the view
        },
        [] (Score& s)
        {
            ScoreBuilder b (s);
            b.bars (60, 4, 4);
            Bar (s.getBar (30)).tree.setProperty (Bar::globalPos, 20500, nullptr); // out of order, in the view
        },
    };

    for (size_t i = 0; i < std::size (scores); ++i)
    {
        SCOPED_TRACE (i);
        Rig rig;
        scores[i] (rig.score);
        rig.setSnapTicks (32);
        rig.setCamera (0.3, 20000.5);
        auto& lane = rig.lane;

        auto paintBoth = [&] (juce::Graphics& g)
        {
            lane.paintBarAndBeatsGrid (g);
            lane.paintSnapGrid (g);
        };
        // A full walk: an image so wide that every bar of the score meets its clip.
        constexpr int offset = 8000;
        juce::Image whole (juce::Image::ARGB, 20000, 60, true);
        {
            juce::Graphics g (whole);
            g.setOrigin (offset, 0);
            paintBoth (g);
        }

        // The lane's view drawn in strips through clip regions, then compared pixel for pixel.
        juce::Image strips (juce::Image::ARGB, 800, 60, true);
        for (int x = 0; x < 800; x += 37)
        {
            juce::Graphics g (strips);
            g.reduceClipRegion (x, 0, 37, 60);
            paintBoth (g);
        }

        int differences = 0;
        for (int y = 0; y < 60; y += 13)
            for (int x = 0; x < 800; ++x)
                differences += whole.getPixelAt (x + offset, y) != strips.getPixelAt (x, y) ? 1 : 0;
        EXPECT_EQ (differences, 0);
        EXPECT_GT (quill::test::countPixels (strips, { 0, 30, 800, 1 }, [] (juce::Colour c) { return c.getAlpha() > 0; }), 100);
    }
}

#if JUCE_DEBUG
// Elements hold their lane: one still registered when the lane goes is a fault.
TEST (LaneDeathTest, ALaneDestroyedWithRegisteredElementsAborts)
{
    GTEST_FLAG_SET (death_test_style, "threadsafe");
    EXPECT_DEATH (
        {
            Rig rig;
            Box box (rig.lane, { 0, 0, 1, 1 });
            rig.lane.addObject (box);
        },
        "still registered");
}
#endif
} // namespace nox
