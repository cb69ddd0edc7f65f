// Lanes and tools driven through a real window, and the demo lane looked at on screen.
#include "products/nox/editor/lanekit/Lane.h"
#include "products/nox/editor/lanekit/LaneElem.h"
#include "products/nox/editor/lanekit/Tool.h"
#include "products/nox/editor/lanekit/ToolCanvas.h"
#include "products/nox/model/QuantizeValue.h"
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
namespace lane_gui_test
{
using quill::test::GestureDriver;

// A note-like block between two ticks on a row.
struct Block final : LaneElem
{
    Block (ILane& lane, int tick, int length, float y, juce::Colour c) : LaneElem (lane), top (y), colour (c)
    {
        tickPos = tick;
        tickLength = length;
    }
    juce::Rectangle<float> viewBounds() const override
    {
        const auto x = getLane().tickPositionToViewX (tickPos);
        return { x, top, getLane().tickDurationToViewWidth (tickLength), 14.0f };
    }
    void paint (juce::Graphics& g) override
    {
        g.setColour (colour);
        g.fillRect (viewBounds());
        g.setColour (juce::Colours::black);
        g.drawRect (viewBounds(), 1.0f);
    }
    float top;
    juce::Colour colour;
};

// What a press in the demo lane hands its tool.
struct Hit
{
    std::optional<Poser> poser;
    LaneElem* element = nullptr;
};

// A lane as the concrete ones are built: a lane and a tool canvas in one component, drawing
// background, grids and hints under its elements, handing every gesture to its tool.
struct DemoLane final : Lane, ToolCanvas
{
    explicit DemoLane (LaneContext context) : Lane (std::move (context)) {}

    void beforePaint (juce::Graphics& g) override
    {
        g.fillAll (juce::Colour (0xff8a8a8a));
        paintBarAndBeatsGrid (g);
        paintSnapGrid (g);
        paintToolHints (g);
    }
    void mouseDown (const juce::MouseEvent& e) override
    {
        if (tool == nullptr)
            return;
        Hit hit { viewXtoPoser (e.position.x), getObjectUnderMouse (e.position.x, e.position.y) };
        tool->handleMouseDown (e, &hit);
    }
    void mouseDrag (const juce::MouseEvent& e) override
    {
        if (tool != nullptr)
            tool->handleMouseDrag (e);
    }
    void mouseUp (const juce::MouseEvent& e) override
    {
        if (tool != nullptr)
            tool->handleMouseUp (e);
    }

    Tool* tool = nullptr;
};

// Moves the element it was pressed on by the drag, snapped to the grid unless Ctrl is held,
// and paints a band over the dragged span as its hint.
struct MoveTool final : Tool, ToolCanvas::HintsPainter
{
    MoveTool (DemoLane& l, SnapSettings s) : lane (l), snap (std::move (s)) { attachToCanvas (lane, *this, cursors::pencil); }

    void handleMouseDown (const juce::MouseEvent& e, const void* hitRecord) override
    {
        const auto& hit = *static_cast<const Hit*> (hitRecord);
        pressedAt = hit.poser;
        block = dynamic_cast<Block*> (hit.element);
        startTick = block != nullptr ? block->tickPos : 0;
        rightButton = e.mods.isRightButtonDown();
        shift = e.mods.isShiftDown();
    }
    void handleMouseDrag (const juce::MouseEvent& e) override
    {
        dragDistance = e.getDistanceFromDragStartX();
        band = juce::Rectangle<float> (e.mouseDownPosition, e.position);
        if (block != nullptr)
        {
            block->tickPos = startTick + snap.snapToFloor (juce::roundToInt (lane.viewWidthToTicks ((float) dragDistance)));
            lane.repaint();
        }
    }
    void handleMouseUp (const juce::MouseEvent&) override
    {
        ++releases;
        band = {};
        lane.repaint();
    }
    void paintHints (ToolCanvas&, juce::Graphics& g) override
    {
        g.setColour (juce::Colour (0x330065a3));
        g.fillRect (band);
    }

    DemoLane& lane;
    SnapSettings snap;
    std::optional<Poser> pressedAt;
    Block* block = nullptr;
    int startTick = 0, dragDistance = 0, releases = 0;
    bool rightButton = false, shift = false;
    juce::Rectangle<float> band;
};

// The demo score: a 4/4 bar, a 3/4 bar, a bar without length and two more 4/4 bars.
struct Rig
{
    Rig()
    {
        quill::test::ScoreBuilder (noxara.getScore()).bar (4, 4).bar (3, 4).barWithoutLength (4, 4).bars (2, 4, 4);
        snap.tree.setProperty (SnapSettings::quantizeValue, QuantizeValue (16, {}).toString(), nullptr);
        lane.setSize (820, 120);
        lane.addObject (first);
        lane.addObject (second);
    }
    ~Rig()
    {
        lane.removeObject (first);
        lane.removeObject (second);
    }

    quill::test::FakeNoxara noxara;
    CameraState camera { juce::ValueTree (CameraState::CAMERA_STATE) };
    SnapSettings snap { juce::ValueTree (SnapSettings::SNAP_SETTINGS) };
    DemoLane lane { LaneContext (noxara.getScore(), camera, snap) };
    // Two overlapping blocks: the second, added later, lies on top.
    Block first { lane, 128, 512, 30.0f, juce::Colour (0xffe8b04a) };
    Block second { lane, 384, 512, 38.0f, juce::Colour (0xff3fa9f5) };
};
} // namespace lane_gui_test
} // namespace

using namespace lane_gui_test;

// A drag through the window reaches the lane's tool with the hit record of the press and the
// distance moved; snapping reads the live Ctrl key.
TEST (LaneGuiTest, ADragReachesTheLanesToolWithItsDistance)
{
    Rig rig;
    MoveTool tool (rig.lane, rig.snap);
    rig.lane.tool = &tool;
    GestureDriver driver (rig.lane);

    driver.drag ({ 70, 40 }, { { 80, 44 }, { 95.5f, 50 }, { 103, 60 } });
    EXPECT_EQ (tool.pressedAt, Poser (1, 448)) << "70 px at 0.15625 px per tick";
    EXPECT_EQ (tool.block, &rig.second) << "the later block wins where they overlap";
    EXPECT_EQ (tool.dragDistance, 33);
    EXPECT_EQ (rig.second.tickPos, 384 + 192) << "211 ticks snapped down to sixteenths";
    EXPECT_EQ (tool.releases, 1);
    EXPECT_FALSE (tool.rightButton);

    driver.drag ({ 160, 44 }, { { 120, 44 } }, GestureDriver::ctrl);
    EXPECT_EQ (tool.dragDistance, -40);
    EXPECT_EQ (rig.second.tickPos, 576 - 256) << "Ctrl held: not snapped";
    EXPECT_FALSE (juce::ModifierKeys::currentModifiers.isCtrlDown()) << "the keys are let go after the gesture";

    driver.rightPress ({ 10, 100 }, GestureDriver::shift);
    EXPECT_TRUE (tool.rightButton);
    EXPECT_TRUE (tool.shift);
    EXPECT_EQ (tool.block, nullptr);
    driver.release();
    EXPECT_EQ (tool.releases, 3);
}

// The driver's wheel and keys reach the component, and global mouse listeners hear its clicks.
TEST (LaneGuiTest, TheDriverDeliversWheelKeysAndGlobalEvents)
{
    struct Target final : juce::Component
    {
        Target() { setWantsKeyboardFocus (true); }
        void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& w) override
        {
            wheelDelta += w.deltaY;
            wheelShift = e.mods.isShiftDown();
        }
        bool keyPressed (const juce::KeyPress& k) override
        {
            keys.add (k.getTextDescription());
            return true;
        }
        float wheelDelta = 0;
        bool wheelShift = false;
        juce::StringArray keys;
    } target;
    struct Global final : juce::MouseListener
    {
        void mouseDown (const juce::MouseEvent&) override { ++downs; }
        int downs = 0;
    } global;

    target.setSize (200, 100);
    GestureDriver driver (target);
    juce::Desktop::getInstance().addGlobalMouseListener (&global);
    driver.click ({ 50, 50 });
    driver.rightClick ({ 60, 50 });
    juce::Desktop::getInstance().removeGlobalMouseListener (&global);
    EXPECT_EQ (global.downs, 2);

    driver.wheel ({ 20, 20 }, 0.25f, GestureDriver::shift);
    EXPECT_FLOAT_EQ (target.wheelDelta, 0.25f);
    EXPECT_TRUE (target.wheelShift);

    EXPECT_TRUE (driver.key (juce::KeyPress ('z', juce::ModifierKeys::ctrlModifier, 0)));
    EXPECT_TRUE (driver.key (juce::KeyPress (juce::KeyPress::deleteKey)));
    EXPECT_EQ (target.keys, juce::StringArray ({ "ctrl + Z", "delete" }));
}

// The demo lane on screen: bars of 4/4, 3/4 and no length with their beats and snap lines,
// two overlapping blocks, and a tool's band over them during a drag.
TEST (LaneGuiTest, DemoLaneOnScreen)
{
    Rig rig;
    MoveTool tool (rig.lane, rig.snap);
    rig.lane.tool = &tool;
    rig.camera.tree.setProperty (CameraState::zoomX, 0.15625 * 1.25, nullptr);
    GestureDriver driver (rig.lane, { 40, 40 });
    driver.press ({ 300, 90 });
    driver.dragTo ({ 420, 110 });
    quill::test::pumpMessagesFor (300);

    const auto shot = quill::test::captureScreen ({ 40, 40, 820, 120 });
    ASSERT_TRUE (shot.isValid());
    quill::test::saveArtifact (shot, "lane-demo");
    driver.release();

    const auto at = [&] (int x, int y) { return shot.getPixelAt (x, y).withAlpha (1.0f).getARGB(); };
    // Where the bar before ends on a snap line, its faint line darkens the bar line a little.
    const auto barLine = [&] (int x)
    {
        const auto c = shot.getPixelAt (x, 5);
        return c.getRed() == c.getGreen() && c.getGreen() == c.getBlue() && c.getRed() <= 0x66 && c.getRed() >= 0x5c;
    };
    EXPECT_EQ (at (0, 5), 0xff666666u) << "the first bar line";
    EXPECT_TRUE (barLine (200)) << "the 3/4 bar starts at 1024 ticks, 200 px";
    EXPECT_TRUE (barLine (350)) << "the bar without length at 1792 ticks";
    EXPECT_EQ (at (550, 5), 0xff666666u) << "the next bar: the one without length drew no snap line on it";
    EXPECT_EQ (at (475, 5), 0xff8a8a8au) << "no snap lines inside the bar without length";
    EXPECT_EQ (at (rig.second.viewBounds().getCentreX(), 45), 0xff3fa9f5u) << "the later block on top";
}
} // namespace nox
