// Drawing and erasing on an automation lane through a real window: the local curve and the
// exact text each gesture sends.
#include "products/nox/lanes/AuLane.h"
#include "products/nox/lanes/AuLaneTool.h"
#include "products/nox/lanes/NodePanel.h"
#include "products/nox/model/QuantizeValue.h"
#include "products/nox/model/SoundSet.h"
#include "support/FakeNoxara.h"
#include "support/GestureDriver.h"
#include "support/OffscreenWindow.h"
#include "support/PaintComparison.h"
#include "support/Pixels.h"
#include "support/ScoreBuilder.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace nox::au
{
namespace
{
namespace au_lane_tool_gui_test
{
using quill::test::GestureDriver;
using quill::test::ScoreBuilder;

// Four 4/4 bars at 0.25 px per tick (bar b starts at x = 256 (b - 1)), staff 3, a lane 139 px
// high so that value v lies on row 133 - v. The editor snaps to quarters; the tool must not.
struct ToolRig
{
    // The bars, the staff, the sound set, the zoom and the snap setting are in place before the
    // lane is built from them. The tool needs a finished lane in turn, so it comes after.
    explicit ToolRig (int controlNum, bool notePerformer = false)
    {
        ScoreBuilder (noxara.getScore()).bars (4, 4, 4);
        ScoreBuilder (noxara.getScore()).staff (3, "Violin");
        // The sound set changes the scale for pitch bend alone: such a lane then runs from 0 to
        // 1023, while other controllers keep 0 to 127.
        if (notePerformer)
            noxara.getScore().getOrCreateSoundSet().loadFromName (SoundSet::notePerformerName);
        camera.tree.setProperty (CameraState::zoomX, 0.25, nullptr);
        // A quarter is 256 ticks and a sixteenth is 64, so a click at 2:100 tells the two grids
        // apart: it would give 2:0 on the editor's grid and gives 2:64 on the tool's.
        snap.tree.setProperty (SnapSettings::quantizeValue, QuantizeValue (4, {}).toString(), nullptr);
        lane = std::make_unique<AuLane> (Staff (noxara.getScore().getStaff (3)), controlNum,
                                         LaneContext (noxara.getScore(), camera, snap), noxara);
        tool = std::make_unique<AuLaneTool> (*lane, noxara);
        // The margins of 6 px above and below leave rows 6 to 133, one pixel per step of a 7-bit
        // value, so a gesture can name an exact value without rounding.
        lane->setSize (1024, 139);
        lane->setTool (tool.get());
        lane->setAuLaneTool (tool.get());
        tool->connectToCanvas (*lane);
    }
    // The tool was built on a reference to the lane and must not outlive it, so it is destroyed
    // first.
    ~ToolRig()
    {
        tool.reset();
        lane.reset();
    }

    // Turns a musical position into lane pixels, with bars counted from 1 and 1024 ticks in a bar.
    // For example, at (2, 100, 64) is x = (1024 + 100) * 0.25 = 281 and y = 133 - 64 = 69. It
    // holds for unscrolled 7-bit lanes at this zoom and height.
    static juce::Point<float> at (int bar, int pos, int value) { return { ((bar - 1) * 1024 + pos) * 0.25f, 133.0f - value }; }

    void curve (std::initializer_list<ScoreBuilder::NodeSpec> nodes)
    {
        ScoreBuilder (noxara.getScore()).curve (3, lane->getSignedControlNum(), nodes);
    }

    // The local curve as "bar:pos value R|J".
    juce::StringArray nodes() const
    {
        // A position prints as "2,64" and is rewritten as "2:64" to read like the expected lists.
        // Any type other than jump shows as R, so a node of type none could not be told from a
        // ramp here.
        juce::StringArray list;
        for (const auto& child : lane->getCurve().tree)
        {
            const Node node (child);
            list.add (node.getPoser().toString().replace (",", ":") + " " + juce::String (node.getValue())
                      + (node.getType() == Node::Type::jump ? " J" : " R"));
        }
        return list;
    }

    // "method dataStr" of every request sent.
    juce::StringArray sent() const
    {
        // Lists the requests of every method in sending order, so comparing the whole list also
        // catches a second or an unexpected request.
        juce::StringArray list;
        for (const auto& r : noxara.sender.requests)
            list.add (r.method + " " + r.arg["dataStr"].toString());
        return list;
    }

    quill::test::FakeNoxara noxara;
    CameraState camera { juce::ValueTree (CameraState::CAMERA_STATE) };
    SnapSettings snap { juce::ValueTree (SnapSettings::SNAP_SETTINGS) };
    std::unique_ptr<AuLane> lane;
    std::unique_ptr<AuLaneTool> tool;
};

using Nodes = std::initializer_list<ScoreBuilder::NodeSpec>;
} // namespace au_lane_tool_gui_test
} // namespace

using namespace au_lane_tool_gui_test;

// Each case gets a fresh rig, plays one gesture and compares both the curve and the request. The
// text reads: control; staff; node before; first drawn node; last drawn node; node after; drawn
// nodes. A missing neighbour leaves its field empty. A node ends in 1 for a ramp and 0 for a jump.
// In the last field the bar is written once, "|" parts nodes of one bar and "#" parts bars:
// 2:0,100,1|64,50,1#3:0,20,1.
TEST (AuLaneToolGuiTest, DrawingGesturesChangeTheCurveAndSendOneEdit)
{
    struct Case
    {
        const char* what;
        int controlNum;
        Nodes before;
        // The first point is the press and the others are drags; a single point is played as a
        // click.
        std::vector<juce::Point<float>> points;
        int keys;
        std::vector<const char*> nodes;
        const char* sent;
        // The score's last position as "bar,pos"; when left empty, the score keeps the one it has.
        juce::String lastPoser = {};
    };
    const auto at = ToolRig::at;
    // Positions round down to the sixteenth grid: 2:100 becomes 2:64, although 2:128 is nearer,
    // and 2:540 becomes 2:512.
    const Case cases[] = {
        { "a click on empty space: a ramp node on the tool's sixteenth grid", 7, {}, { at (2, 100, 64) }, GestureDriver::none,
          { "2:64 64 R" }, "editCurve 7;3;;2,64,64,1;2,64,64,1;;2:64,64,1" },
        { "Shift: a jump node at the exact tick", 7, {}, { at (2, 100, 64) }, GestureDriver::shift,
          { "2:100 64 J" }, "editCurve 7;3;;2,100,64,0;2,100,64,0;;2:100,64,0" },
        { "a drag over off-grid nodes replaces them", 7, { { 2, 100, 90 }, { 2, 300, 90 } },
          { at (2, 0, 10), at (2, 192, 20), at (2, 512, 30) }, GestureDriver::none,
          { "2:0 10 R", "2:192 20 R", "2:512 30 R" }, "editCurve 7;3;;2,0,10,1;2,512,30,1;;2:0,10,1|192,20,1|512,30,1" },
        { "a drag across a bar line, as written in the request's description", 1, {},
          { at (2, 0, 100), at (2, 64, 50), at (3, 0, 20) }, GestureDriver::none,
          { "2:0 100 R", "2:64 50 R", "3:0 20 R" }, "editCurve 1;3;;2,0,100,1;3,0,20,1;;2:0,100,1|64,50,1#3:0,20,1" },
        { "drawing leftwards replaces what lies between too", 7, { { 2, 300, 90 } },
          { at (2, 512, 30), at (2, 0, 10) }, GestureDriver::none,
          { "2:0 10 R", "2:512 30 R" }, "editCurve 7;3;;2,0,10,1;2,512,30,1;;2:0,10,1|512,30,1" },
        { "a click past the last poser lands on it", 7, {}, { at (4, 256, 40) }, GestureDriver::none,
          { "3:512 40 R" }, "editCurve 7;3;;3,512,40,1;3,512,40,1;;3:512,40,1", "3,512" },
        { "neighbours either side", 7, { { 1, 0, 5, Node::Type::jump }, { 4, 0, 6 } }, { at (2, 512, 70) }, GestureDriver::none,
          { "1:0 5 J", "2:512 70 R", "4:0 6 R" }, "editCurve 7;3;1,0,5,0;2,512,70,1;2,512,70,1;4,0,6,1;2:512,70,1" },
        { "an existing node on the grid is updated", 7, { { 2, 512, 90, Node::Type::jump } }, { at (2, 540, 12) }, GestureDriver::none,
          { "2:512 12 R" }, "editCurve 7;3;;2,512,12,1;2,512,12,1;;2:512,12,1" },
        { "a row below the bottom margin reads 0", 7, {}, { { 256.0f, 138.0f } }, GestureDriver::none,
          { "2:0 0 R" }, "editCurve 7;3;;2,0,0,1;2,0,0,1;;2:0,0,1" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ToolRig rig (c.controlNum);
        rig.curve (c.before);
        // Set before the gesture, as the tool must limit the position by it: the click at 4:256
        // ends up at 3:512.
        if (c.lastPoser.isNotEmpty())
            rig.noxara.getScore().setLastPoser (Poser::fromString (c.lastPoser));
        GestureDriver driver (*rig.lane);
        if (c.points.size() == 1)
            driver.click (c.points[0], c.keys);
        else
        {
            driver.press (c.points[0], c.keys);
            for (size_t i = 1; i < c.points.size(); ++i)
                driver.dragTo (c.points[i]);
            driver.release();
        }
        EXPECT_EQ (rig.nodes(), juce::StringArray (c.nodes.data(), (int) c.nodes.size()));
        // The expected list has one entry, so a drag through several samples must still end in a
        // single request.
        EXPECT_EQ (rig.sent(), juce::StringArray (c.sent));
        // The empty check comes first so that indexing the first request cannot run past the end
        // when nothing was sent.
        EXPECT_FALSE (rig.noxara.sender.requests.empty() || rig.noxara.sender.requests[0].pressureLimited);
        EXPECT_FALSE (rig.tool->hasPendingEdit()) << "the edit is gone after sending";
        EXPECT_TRUE (rig.lane->getTag().isVisible()) << "the last drawn node is tagged";
    }
}

// The text reads: control; staff; node before:flag:node after:flag. Flag 1 marks a surviving
// neighbour. With no survivor on a side, the outermost erased node stands there with flag 0:
// erasing 2:0 with nothing before it gives 2,0,100:0:2,512,50:1. A sweep that erases nothing still
// sends the request, with that part empty.
TEST (AuLaneToolGuiTest, ErasingGesturesRemoveNodesAndSendOneErase)
{
    struct Case
    {
        const char* what;
        Nodes before;
        std::vector<juce::Point<float>> points;
        // True erases with Ctrl and the left button, false with the right button; both must behave
        // alike.
        bool ctrl;
        std::vector<const char*> nodes;
        const char* sent;
    };
    const auto at = ToolRig::at;
    // Copying an initializer_list shares the array behind it instead of copying the nodes, so this
    // must live as long as the cases that use it.
    const Nodes three = { { 2, 0, 100 }, { 2, 512, 50 }, { 3, 0, 20 } };
    // The presses keep to the bottom rows, away from where a value tag could stand.
    const Case cases[] = {
        { "empty space", three, { at (1, 100, 5), at (1, 600, 5) }, false,
          { "2:0 100 R", "2:512 50 R", "3:0 20 R" }, "eraseCurve 1;3;" },
        { "between two survivors", three, { at (2, 500, 5), at (2, 520, 5) }, false,
          { "2:0 100 R", "3:0 20 R" }, "eraseCurve 1;3;2,0,100:1:3,0,20:1" },
        { "the first node, none before it", three, { at (1, 900, 5), at (2, 100, 5) }, false,
          { "2:512 50 R", "3:0 20 R" }, "eraseCurve 1;3;2,0,100:0:2,512,50:1" },
        { "the last node, none after it", three, { at (3, 0, 5) }, false,
          { "2:0 100 R", "2:512 50 R" }, "eraseCurve 1;3;2,512,50:1:3,0,20:0" },
        { "a sweep back and forth over two nodes, with Ctrl", three, { at (2, 600, 5), at (3, 100, 5), at (2, 300, 5) }, true,
          { "2:0 100 R" }, "eraseCurve 1;3;2,0,100:1:3,0,20:0" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ToolRig rig (1);
        rig.curve (c.before);
        GestureDriver driver (*rig.lane);
        if (c.ctrl)
            driver.press (c.points[0], GestureDriver::ctrl);
        else
            driver.rightPress (c.points[0]);
        // The press alone must switch to erasing, before any drag.
        EXPECT_TRUE (rig.tool->isErasing());
        EXPECT_EQ (rig.tool->getMode(), 1);
        EXPECT_FALSE (rig.lane->getTag().isVisible()) << "the tag hides while erasing";
        for (size_t i = 1; i < c.points.size(); ++i)
            driver.dragTo (c.points[i]);
        // The trail holds the press as well as the drags, so its length equals the number of
        // points.
        EXPECT_EQ ((int) rig.tool->getEraserTrail().size(), (int) c.points.size());
        EXPECT_TRUE (rig.noxara.sender.requests.empty()) << "nothing goes before the release";
        driver.release();
        EXPECT_EQ (rig.nodes(), juce::StringArray (c.nodes.data(), (int) c.nodes.size()));
        EXPECT_EQ (rig.sent(), juce::StringArray (c.sent));
        EXPECT_FALSE (rig.tool->isErasing());
        EXPECT_EQ (rig.tool->getMode(), 0);
        EXPECT_TRUE (rig.tool->getEraserTrail().empty());

        // The next plain click draws again.
        driver.click (at (4, 0, 64));
        // The erase request stays in the list, so the check below looks at the last entry.
        ASSERT_FALSE (rig.noxara.sender.requests.empty());
        EXPECT_EQ (rig.noxara.sender.requests.back().method, "editCurve");
    }
}

TEST (AuLaneToolGuiTest, PitchBendSendsBAndTheExtendedValue)
{
    ToolRig rig (Curve::pitchBendControlNum, true);
    // Row 38 is 95 of 127 rows up, about three quarters of the 0 to 1023 scale, and snaps to 768.
    // That is 256 above the centre of 512, which the tag shows as +1.00. The expected texts below
    // rest on this value, so the test stops here if it differs.
    ASSERT_EQ (rig.lane->viewYToVal (38), 768);
    GestureDriver driver (*rig.lane);
    driver.click ({ (1024 + 768) * 0.25f, 38.0f }, GestureDriver::shift);
    EXPECT_EQ (rig.nodes(), juce::StringArray ({ "2:768 768 J" }));
    EXPECT_EQ (rig.sent(), juce::StringArray ({ "editCurve B;3;;2,768,768,0;2,768,768,0;;2:768,768,0" }));
    EXPECT_EQ (rig.lane->getTag().getLabel(), "+1.00");

    driver.rightClick ({ (1024 + 768) * 0.25f, 38.0f });
    // The erased node was the sole one, so it stands on both sides with flag 0. Index 1 is the
    // erase; index 0 is the edit sent by the click.
    EXPECT_EQ (rig.sent()[1], "eraseCurve B;3;2,768,768:0:2,768,768:0");
    EXPECT_TRUE (rig.nodes().isEmpty());
}

TEST (AuLaneToolGuiTest, TheTagOpensTheNodePanelAndPressesReachNoToolWhileItShows)
{
    ToolRig rig (7);
    rig.curve ({ { 2, 0, 64 } });
    GestureDriver driver (*rig.lane);
    // This point is 2 px right of the node, within the 12 px reach that brings up its tag, but at
    // row 103. The tag covers rows 47 to 63, so the mouse is near the node without being over the
    // tag.
    driver.move (ToolRig::at (2, 8, 30));
    ASSERT_TRUE (rig.lane->getTag().isVisible());
    const auto tagCentre = rig.lane->getTag().viewBounds().getCentre();
    driver.move (tagCentre);
    EXPECT_TRUE (rig.lane->getTag().isHover());
    driver.move (ToolRig::at (2, 8, 30));
    EXPECT_FALSE (rig.lane->getTag().isHover());

    driver.click (tagCentre);
    EXPECT_TRUE (rig.lane->isNodePanelVisible());
    EXPECT_TRUE (rig.lane->getTag().isEditing());
    EXPECT_EQ (rig.nodes(), juce::StringArray ({ "2:0 64 R" })) << "the tag click draws nothing";
    EXPECT_TRUE (rig.noxara.sender.requests.empty());

    // The panel stands centred over the tag, its lower edge one tag height above the tag.
    auto* panel = rig.lane->getNodePanel();
    ASSERT_NE (panel, nullptr);
    const auto laneScreen = rig.lane->getScreenPosition();
    const auto tag = rig.lane->getTag().viewBounds();
    // The 116 is the panel's height of 100 plus the tag's 16. With the tag's top at 47, the panel
    // runs from -69 to 31 in lane rows. It reaches above the lane, hence the comparison in screen
    // coordinates.
    EXPECT_EQ (panel->getScreenBounds(), juce::Rectangle<int> (laneScreen.x + juce::roundToInt (tag.getCentreX()) - 50,
                                                                laneScreen.y + juce::roundToInt (tag.getY()) - 116, 100, 100));

    // Stands in for the real tool and counts the mouse calls that the lane passes on, whatever
    // they would have drawn.
    struct SpyTool final : Tool
    {
        void handleMouseDown (const juce::MouseEvent&, const void*) override { ++calls; }
        void handleMouseDrag (const juce::MouseEvent&) override { ++calls; }
        void handleMouseUp (const juce::MouseEvent&) override { ++calls; }
        int calls = 0;
    } spy;
    rig.lane->setTool (&spy);
    driver.drag (ToolRig::at (3, 0, 20), { ToolRig::at (3, 100, 30) });
    EXPECT_EQ (spy.calls, 0) << "the panel is visible";

    rig.lane->hideNodePanelForPreSubmit();
    driver.drag (ToolRig::at (3, 0, 20), { ToolRig::at (3, 100, 30) });
    // One press, one drag and one release make three calls, so the same gesture gets through once
    // the panel is hidden.
    EXPECT_EQ (spy.calls, 3);
    // The spy is destroyed before the rig, so the lane must be given back its own tool before it
    // could be left pointing at a dead object.
    rig.lane->setTool (rig.tool.get());
}
// Each sample of a drawing gesture repaints only the stretch it changed; painting just that
// over the frame before must give the frame painted whole. A dense curve is drawn over (nodes
// removed between samples), rightwards and leftwards, plain and with Shift, near the top rows
// (the tag flips below its node), past the first and last nodes with wings beyond, and on a
// bipolar lane (a halo round the centre node). The eraser's steps too: its zone grows, its
// trail gains a mark and the curve closes over the erased nodes.
TEST (AuLaneToolGuiTest, EachDrawnSampleRepaintsAllItChanges)
{
    struct Case
    {
        const char* what;
        int controlNum;
        bool wings;
        juce::ModifierKeys keys;
        // Samples as (x, y) in lane pixels.
        std::vector<juce::Point<float>> samples;
        // Whether every sample repaints less than the lane's width.
        bool narrow = true;
    };
    const auto plain = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
    const auto shift = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::shiftModifier);
    const auto ctrl = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier);
    const auto right = juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier);
    // Builds evenly spaced samples from x1 towards x2 in either direction. From 300 to 700 in
    // steps of 23, n is 17, giving 18 points that end at x = 691, while y still arrives exactly at
    // y2. The max keeps a stroke shorter than one step from dividing by zero.
    const auto stroke = [] (float x1, float x2, float step, float y1, float y2)
    {
        std::vector<juce::Point<float>> points;
        const auto n = static_cast<int> (std::abs (x2 - x1) / step);
        for (int i = 0; i <= n; ++i)
            points.push_back ({ x1 + (x2 > x1 ? step : -step) * static_cast<float> (i),
                                y1 + (y2 - y1) * static_cast<float> (i) / static_cast<float> (std::max (1, n)) });
        return points;
    };
    // The dense nodes start at x = 160 and end at x = 840, so samples at 20 to 130 and at 900 to
    // 1010 fall outside them. Row 69 is value 64, the centre of the bipolar lane. The sample at y
    // = 140 lies below the 139 px lane, as a drag may leave it.
    const Case cases[] = {
        { "rightwards over the dense curve", 7, false, plain, stroke (300.0f, 700.0f, 23.0f, 120.0f, 30.0f) },
        { "leftwards over the dense curve", 7, false, plain, stroke (720.0f, 330.0f, 37.0f, 40.0f, 110.0f) },
        { "jump nodes at exact ticks, back and forth", 7, false, shift,
          { { 400.0f, 60.0f }, { 431.5f, 90.0f }, { 402.25f, 20.0f }, { 470.0f, 100.0f }, { 455.0f, 70.0f } } },
        { "along the top rows, where the tag stands below its node", 7, false, plain, stroke (500.0f, 640.0f, 19.0f, 5.0f, 12.0f) },
        { "before the first node and after the last, wings beyond", 7, true, plain,
          { { 40.0f, 80.0f }, { 130.0f, 60.0f }, { 20.0f, 100.0f }, { 990.0f, 30.0f }, { 900.0f, 50.0f }, { 1010.0f, 90.0f } }, false },
        { "a bipolar lane through its centre value", 10, false, shift, stroke (600.0f, 420.0f, 29.0f, 69.0f, 69.0f) },
        { "erasing rightwards over the dense curve", 7, false, ctrl, stroke (300.0f, 700.0f, 23.0f, 120.0f, 30.0f), false },
        { "erasing leftwards past the first node, wings beyond", 7, true, right, stroke (260.0f, 10.0f, 31.0f, 40.0f, 110.0f), false },
        { "erasing back and forth inside the zone and out of it", 10, false, ctrl,
          { { 500.0f, 60.0f }, { 560.0f, 70.0f }, { 520.0f, 80.0f }, { 430.0f, 50.0f }, { 470.0f, 140.0f }, { 640.0f, 5.0f } }, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ToolRig rig (c.controlNum);
        // Nodes every 40 ticks (10 px) from bar 1:640 to bar 4:320, jumps and ramps.
        auto curve = rig.lane->getCurve();
        // Stepping by 37 modulo 128 gives 0, 37, 74, 111, 20 and so on, with no value repeated
        // over these nodes. Neighbours therefore differ in height, and a stretch left unpainted is
        // likely to show.
        for (int ticks = 640, i = 0; ticks <= 3 * 1024 + 320; ticks += 40, ++i)
            curve.addNode (1 + ticks / 1024, ticks % 1024, (i * 37) % 128, i % 3 == 0 ? Node::Type::jump : Node::Type::ramp);
        if (c.wings)
        {
            ScoreBuilder (rig.noxara.getScore()).leftWing (3, c.controlNum, { 0, 500, 100, Node::Type::jump }, 400);
            ScoreBuilder (rig.noxara.getScore()).rightWing (3, c.controlNum, { 0, 500, 10, Node::Type::ramp }, 300);
        }
        rig.lane->setCurveColor (juce::Colour (0xffe5141f));
        // On white, as the lanes sit on the editor's opaque background: over a transparent one
        // the renderer's last-level rounding at a clip edge shows magnified in the tint's colour.
        struct Backdrop final : juce::Component
        {
            void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::white); }
        } backdrop;
        backdrop.setSize (rig.lane->getWidth(), rig.lane->getHeight());
        backdrop.addAndMakeVisible (*rig.lane);
        quill::test::OffscreenWindow window (rig.lane->getWidth(), rig.lane->getHeight());
        window.addAndMakeVisible (backdrop);
        // The first sample needs a complete frame beneath it, since its partial paint covers just
        // what it changed.
        window.paintWhole();

        for (size_t i = 0; i < c.samples.size(); ++i)
        {
            // Events go straight to the lane so that the window can be painted and compared after
            // each one, with the button still held.
            const auto event = quill::test::makeMouseEvent (*rig.lane, c.samples[i], c.keys);
            if (i == 0)
                rig.lane->mouseDown (event);
            else
                rig.lane->mouseDrag (event);
            const auto region = window.paintPending();
            // The copy is needed because a juce::Image shares its pixels when assigned, and the
            // whole paint that follows would overwrite the partial result. That whole paint also
            // gives the next sample a correct frame to start from, so one difference does not
            // carry into later samples.
            const auto partly = window.getImage().createCopy();
            window.paintWhole();
            const auto differing = quill::test::unexplainedPixels (window.getImage(), partly, region);
            EXPECT_EQ (differing, 0) << "sample " << i;
            // The limit is a quarter of the lane, 256 px. Without it, repainting the whole lane
            // for every sample would pass the pixel comparison.
            if (c.narrow)
                EXPECT_LT (region.getBounds().getWidth(), rig.lane->getWidth() / 4) << "sample " << i << " repainted too much";
            if (differing != 0)
                quill::test::saveArtifact (quill::test::markDifferences (window.getImage(), partly), "au-lane-drawn-sample");
        }
        // The release comes after the loop, so what it repaints is not part of the comparison.
        rig.lane->mouseUp (quill::test::makeMouseEvent (*rig.lane, c.samples.back(), c.keys));
        quill::test::saveArtifact (window.getImage(), juce::String ("au-lane-drawn-") + juce::String (c.controlNum) + (c.wings ? "-wings" : ""));
        // Detaches the components without deleting them: the rig owns the lane, and the backdrop
        // is a local object.
        backdrop.removeAllChildren();
        window.removeAllChildren();
    }
}
} // namespace nox::au
