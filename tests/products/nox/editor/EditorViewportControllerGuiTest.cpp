// The editor's horizontal camera: zoom and scroll kept inside the score, the scroll bar, and
// the play line and hit-point lines drawn over lanes that keep getting the mouse.
#include "products/nox/editor/EditorViewportController.h"

#include "support/FakeNoxara.h"
#include "support/GestureDriver.h"
#include "support/Pixels.h"
#include "support/ScoreBuilder.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace nox
{
namespace
{
namespace editor_viewport_controller_gui_test
{
using viewport::EditorViewportController;

struct Rig
{
    explicit Rig (int bars = 40, int width = 1000, int height = 300)
    {
        quill::test::ScoreBuilder (noxara.getScore()).bars (bars, 4, 4);
        controller.onViewportChanged = [this] { ++viewportChanges; };
        controller.setSize (width, height);
    }

    float scroll() const { return static_cast<float> (camera.tree[CameraState::scrollX]); }

    quill::test::FakeNoxara noxara;
    CameraState camera { juce::ValueTree (CameraState::CAMERA_STATE) };
    SnapSettings snap { juce::ValueTree (SnapSettings::SNAP_SETTINGS) };
    EditorViewportController controller { noxara.transport, LaneContext (noxara.getScore(), camera, snap), noxara };
    int viewportChanges = 0;
};

// Scroll stays between 0 and the score's length less the visible ticks: (width - 20 px, at
// least 1 px) ÷ zoom, at the default zoom 0.15625 here.
TEST (EditorViewportControllerGuiTest, ScrollIsKeptInsideTheScore)
{
    struct Case
    {
        const char* what;
        int bars, width;
        float asked, stored;
    };
    const Case cases[] = {
        { "a score shorter than the view", 4, 1000, 1000.0f, 0.0f },
        { "inside", 40, 1000, 1234.5f, 1234.5f },
        { "-50", 40, 1000, -50.0f, 0.0f },
        { "past the end", 40, 1000, 50000.0f, 40960.0f - 6272.0f },
        { "21 px wide: 1 px visible", 40, 21, 1.0e6f, 40960.0f - 6.4f },
        { "10 px wide: still 1 px", 40, 10, 1.0e6f, 40960.0f - 6.4f },
        { "no bars", 0, 1000, 300.0f, 0.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        Rig rig (c.bars, c.width);
        EXPECT_EQ (rig.viewportChanges, 0) << "laying out is no change of the viewport";
        rig.controller.setScrollX (c.asked, true);
        EXPECT_FLOAT_EQ (rig.scroll(), c.stored);
        EXPECT_FLOAT_EQ (rig.controller.getScrollX(), c.stored);
        EXPECT_EQ (rig.viewportChanges, 1);
    }

    // A zoom that shows more of the score pulls the scroll back; so does a narrower score.
    Rig rig;
    rig.controller.setScrollX (34000.0f, true);
    rig.controller.setZoomX (0.078125f);
    EXPECT_FLOAT_EQ (rig.scroll(), 40960.0f - 12544.0f);
    EXPECT_EQ (rig.viewportChanges, 2);

    // A stored zoom of 0 reads as the default, so clamping never divides by it.
    rig.controller.setZoomX (0.0f);
    EXPECT_FLOAT_EQ (rig.controller.getVisibleTicks(), 6272.0f);
    EXPECT_FLOAT_EQ (rig.scroll(), 40960.0f - 12544.0f);
}

TEST (EditorViewportControllerGuiTest, ScrollBarAndMapping)
{
    Rig rig;
    auto& bar = rig.controller.getScrollBar();
    EXPECT_EQ (bar.getBounds(), juce::Rectangle<int> (0, 280, 920, 20));
    EXPECT_EQ (rig.controller.getRuler().getBounds(), juce::Rectangle<int> (0, 0, 1000, 40));
    EXPECT_EQ (bar.getMinimumRangeLimit(), 0.0);
    EXPECT_EQ (bar.getMaximumRangeLimit(), 40960.0);
    EXPECT_EQ (bar.getCurrentRange(), juce::Range<double> (0.0, 6272.0));
    EXPECT_EQ (bar.getSingleStepSize(), 1568.0);
    EXPECT_TRUE (bar.isVisible()) << "never hidden";

    rig.controller.setZoomX (0.3125f);
    rig.controller.setScrollX (2000.0f, true);
    EXPECT_EQ (bar.getCurrentRange(), juce::Range<double> (2000.0, 5136.0));
    EXPECT_EQ (bar.getSingleStepSize(), 784.0);

    // Without updating the bar, only the camera moves.
    rig.controller.setScrollX (3000.0f, false);
    EXPECT_EQ (bar.getCurrentRangeStart(), 2000.0);
    EXPECT_FLOAT_EQ (rig.controller.viewXToDocX (100.0f), 3320.0f);
    EXPECT_FLOAT_EQ (rig.controller.viewWidthToDocWidth (100.0f), 320.0f);
    EXPECT_FLOAT_EQ (rig.controller.poserToViewX (Poser (4, 0)), 22.5f);
    EXPECT_FLOAT_EQ (rig.controller.getScoreViewWidth(), 12800.0f);
    EXPECT_EQ (rig.viewportChanges, 3);

    // The user moving the bar: the camera follows, once, inside the score.
    rig.controller.scrollBarMoved (&bar, 4000.5);
    EXPECT_FLOAT_EQ (rig.scroll(), 4000.5f);
    EXPECT_EQ (rig.viewportChanges, 4);
    rig.controller.scrollBarMoved (&bar, 1.0e6);
    EXPECT_FLOAT_EQ (rig.scroll(), 40960.0f - 3136.0f);
    EXPECT_EQ (rig.viewportChanges, 5);

    // The bar tells its listener later, from the message loop.
    bar.setCurrentRangeStart (1000.0);
    EXPECT_TRUE (quill::test::pumpMessagesUntil ([&] { return rig.scroll() == 1000.0f; }, 2000));
    EXPECT_EQ (rig.viewportChanges, 6);
}

// A lane beneath the controller that counts presses and notes what its paints were asked for.
struct SpyLane : juce::Component
{
    void mouseDown (const juce::MouseEvent&) override { ++presses; }
    void paint (juce::Graphics& g) override
    {
        g.fillAll (juce::Colours::white);
        painted.push_back (g.getClipBounds());
    }
    int widestPaint() const
    {
        int widest = 0;
        for (const auto& area : painted)
            widest = std::max (widest, area.getWidth());
        return widest;
    }

    int presses = 0;
    std::vector<juce::Rectangle<int>> painted;
};

// Four 4/4 bars at 0.1 px per tick on a controller 400 px wide: bar 2 starts at x 102.4.
struct OverlayRig
{
    OverlayRig()
    {
        quill::test::ScoreBuilder (noxara.getScore()).bars (4, 4, 4);
        camera.tree.setProperty (CameraState::zoomX, 0.1, nullptr);
        controller.setSize (400, 200);
    }

    juce::Image paint() { return quill::test::paintComponent (controller, juce::Colours::white); }

    quill::test::FakeNoxara noxara;
    Transport& transport = noxara.transport;
    CameraState camera { juce::ValueTree (CameraState::CAMERA_STATE) };
    SnapSettings snap { juce::ValueTree (SnapSettings::SNAP_SETTINGS) };
    EditorViewportController controller { noxara.transport, LaneContext (noxara.getScore(), camera, snap), noxara };
};

// Where the green play line stands: the first green column at y 100, -1 without one.
int playLineAt (const juce::Image& image)
{
    for (int x = 0; x < image.getWidth(); ++x)
        if (quill::test::argbAt (image, x, 100) == EditorViewportController::playLineColour)
            return x;
    return -1;
}

// An opaque grey within 3 of the level.
bool isGrey (juce::uint32 argb, int level)
{
    const auto c = juce::Colour (argb);
    return c.getAlpha() == 255 && c.getRed() == c.getGreen() && c.getGreen() == c.getBlue()
           && std::abs (c.getRed() - level) <= 3;
}

TEST (EditorViewportControllerGuiTest, PlayLinePixels)
{
    struct Case
    {
        const char* what;
        Poser line;
        int greenAt;
    };
    const Case cases[] = {
        { "bar 2", { 2, 0 }, 102 },
        { "x 102.5 rounds to even", { 2, 1 }, 102 },
        { "x 103.5 rounds to even", { 2, 11 }, 104 },
        { "x 399.2", { 4, 920 }, 399 },
        { "exactly at the width", { 4, 928 }, -1 },
        { "a bar not in the score", { 9, 0 }, -1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        OverlayRig rig;
        rig.transport.setPlayLinePoser (c.line);
        const auto image = rig.paint();
        EXPECT_EQ (playLineAt (image), c.greenAt);
        if (c.greenAt < 0 || c.greenAt > 390)
            continue;
        EXPECT_EQ (quill::test::argbAt (image, c.greenAt + 2, 41), EditorViewportController::playLineColour);
        EXPECT_EQ (quill::test::argbAt (image, c.greenAt + 3, 100), 0xffffffffu) << "3 px wide";
        EXPECT_NE (quill::test::argbAt (image, c.greenAt, 40), EditorViewportController::playLineColour) << "from y 41";
    }
}

// Playing from a later start, the line waits at the start with a faint trace at the reported
// place; stopped, or inside the plug-in, the line is where the host says.
TEST (EditorViewportControllerGuiTest, PlayLineWhilePlayingFromALaterStart)
{
    OverlayRig rig;
    rig.transport.setPlayLinePoser ({ 3, 0 });
    rig.transport.play();
    rig.transport.setCurrentPlayStartedFrom ({ 3, 0 });
    rig.transport.setPlayLinePoser ({ 2, 0 });

    auto image = rig.paint();
    EXPECT_EQ (playLineAt (image), 205);
    EXPECT_TRUE (isGrey (quill::test::argbAt (image, 103, 100), 214)) << "the trace, 0x33333333 over white";
    EXPECT_EQ (quill::test::argbAt (image, 101, 100), 0xffffffffu);

    // Once the reported line has passed the start, it is drawn where it is, with no trace.
    rig.transport.setPlayLinePoser ({ 3, 512 });
    image = rig.paint();
    EXPECT_EQ (playLineAt (image), 256);
    EXPECT_EQ (quill::test::argbAt (image, 103, 100), 0xffffffffu);

    rig.transport.setPlayLinePoser ({ 2, 0 });
    rig.noxara.vst = true;
    EXPECT_EQ (playLineAt (rig.paint()), 102);
    rig.noxara.vst = false;

    rig.transport.stop();
    image = rig.paint();
    EXPECT_EQ (playLineAt (image), 102) << "stopped, the started-from place to the right does not matter";
    EXPECT_EQ (quill::test::argbAt (image, 206, 100), 0xffffffffu);
}

TEST (EditorViewportControllerGuiTest, HitPointLines)
{
    OverlayRig rig;
    quill::test::ScoreBuilder b (rig.noxara.getScore());
    b.hitPoint (0, 3, 0, "Cue");
    b.hitPoint (1, 3, 0, "Twin");
    b.hitPoint (2, 9, 0, "Gone");
    const auto image = rig.paint();

    for (const int y : { 40, 100, 170 })
    {
        SCOPED_TRACE (y);
        EXPECT_EQ (quill::test::argbAt (image, 204, y), 0xffffffffu);
        EXPECT_EQ (quill::test::argbAt (image, 205, y), 0xff000000u);
        EXPECT_EQ (quill::test::argbAt (image, 206, y), EditorViewportController::hitPointLineColour);
        EXPECT_EQ (quill::test::argbAt (image, 207, y), EditorViewportController::hitPointLineColour);
        EXPECT_TRUE (isGrey (quill::test::argbAt (image, 208, y), 124)) << "the twins' two shadows, 0x66333333 twice over white";
        EXPECT_EQ (quill::test::argbAt (image, 209, y), 0xffffffffu);
    }
    EXPECT_EQ (quill::test::countPixelsUnlike (image, { 0, 41, 400, 100 }, juce::Colours::white), 4 * 100)
        << "one marker for the twins, none for a bar not in the score";
}

// The controller lies over a lane: presses on its own area reach the lane, presses on the
// ruler do not; a play-line move repaints only the line's strips, while hit points coming and
// going repaint the whole overlay.
TEST (EditorViewportControllerGuiTest, OverALane)
{
    OverlayRig rig;
    juce::Component editor;
    SpyLane lane;
    editor.setSize (400, 200);
    editor.addAndMakeVisible (lane);
    editor.addAndMakeVisible (rig.controller);
    lane.setBounds (0, 40, 400, 160);
    rig.controller.setBounds (0, 0, 400, 200);
    rig.transport.setPlayLinePoser ({ 2, 0 });
    quill::test::GestureDriver driver (editor);

    driver.click ({ 200, 100 });
    driver.click ({ 103, 100 });
    EXPECT_EQ (lane.presses, 2) << "on the lane and on the play line";
    driver.click ({ 200, 30 });
    EXPECT_EQ (lane.presses, 2) << "the ruler keeps its own";

    // Until the window's first paints are through: no paint for 300 ms.
    ASSERT_TRUE (quill::test::pumpMessagesUntil ([&] { return ! lane.painted.empty(); }, 5000));
    for (int tries = 0; tries < 20 && ! lane.painted.empty(); ++tries)
    {
        lane.painted.clear();
        quill::test::pumpMessagesFor (300);
    }
    ASSERT_TRUE (lane.painted.empty());
    const auto paintsThrough = [&]
    {
        const auto seen = quill::test::pumpMessagesUntil ([&] { return ! lane.painted.empty(); }, 5000);
        quill::test::pumpMessagesFor (100);
        return seen;
    };

    // The line goes back and forth between 102 and 105. A busy X server may expose the whole
    // window in the middle of a move, so one move of three that paints only the two strips is
    // enough; a controller that repaints everything never manages one.
    const auto onlyTheStrips = [&]
    {
        if (lane.widestPaint() > 8)
            return false;
        for (const auto& area : lane.painted)
            if (! juce::Rectangle<int> (100, 0, 9, 160).contains (area))
                return false;
        return true;
    };
    bool stripsOnly = false;
    juce::String seen;
    for (int move = 0; move < 3 && ! stripsOnly; ++move)
    {
        lane.painted.clear();
        rig.transport.setPlayLinePoser ({ 2, move % 2 == 0 ? 30 : 0 });
        ASSERT_TRUE (paintsThrough());
        stripsOnly = onlyTheStrips();
        for (const auto& area : lane.painted)
            seen << area.toString() << "; ";
    }
    EXPECT_TRUE (stripsOnly) << "the old line at 102 and the new one at 105; painted: " << seen;

    lane.painted.clear();
    quill::test::ScoreBuilder (rig.noxara.getScore()).hitPoint (0, 3, 0, "Cue");
    ASSERT_TRUE (paintsThrough());
    EXPECT_EQ (lane.widestPaint(), 400) << "a new hit point's line appears";

    lane.painted.clear();
    rig.noxara.getScore().getOrCreateHitPointList().clear();
    ASSERT_TRUE (paintsThrough());
    EXPECT_EQ (lane.widestPaint(), 400) << "a removed hit point's line goes";
}
} // namespace editor_viewport_controller_gui_test
} // namespace
} // namespace nox
