// The tempo tool driven through a real window on a tempo lane: what each gesture does to the
// local curve, what it sends, the cursor it shows and the erase zone it paints.
#include "products/nox/tempo/TempoLane.h"
#include "products/nox/tempo/TempoMarkElem.h"
#include "products/nox/tempo/TempoTool.h"

#include "support/FakeNoxara.h"
#include "support/GestureDriver.h"
#include "support/Pixels.h"
#include "support/ScoreBuilder.h"
#include "support/TempoCurveBuilder.h"

#include <gtest/gtest.h>

namespace nox
{
namespace
{
namespace tempo_tool_gui_test
{
using quill::test::GestureDriver;
using quill::test::TempoCurveBuilder;

// Four 4/4 bars at the default zoom (160 px a bar, so (bar, pos) lies at x = 160 (bar - 1) +
// pos / 6.4 and the score ends at x 640) under a lane 800 px wide; the bpm range 0..200 over
// 100 px puts value v on y = 100 - v / 2. The start level is 100; snapping is on at 64 ticks.
struct ToolRig
{
    // The lane is built on the local curve, the tempo state, the camera and the snap settings, and
    // the tool on the lane, so the tool holds on to a lane that must exist first. The tool is then
    // given to the lane and connected to it before any gesture is driven. A test that needs more
    // rows to the bpm passes a greater height.
    explicit ToolRig (int height = 100)
    {
        quill::test::ScoreBuilder (noxara.getScore()).bars (4, 4, 4);
        // This level is what the chomp cases go back to: the holder nodes they expect carry 100,
        // the tempo in force before the click.
        points.startLevel (100.0f);
        lane = std::make_unique<TempoLane> (points.curve, state, LaneContext (noxara.getScore(), camera, snap));
        lane->setSize (800, height);
        tool = std::make_unique<TempoTool> (*lane, noxara);
        lane->setTool (tool.get());
        tool->connectToCanvas (*lane);
    }
    ~ToolRig()
    {
        // The lane drops its pointer before the tool dies, and the tool goes before the lane
        // because its destruction still reaches the lane to take its hints painter off.
        lane->setTool (nullptr);
        tool.reset();
        lane.reset();
    }

    // A 4/4 bar is 1024 ticks, so (2, 256) gives x = 160 + 40 = 200 and (3, 64) gives 320 + 10 =
    // 330. The mapping holds only while the camera is unscrolled. The y is passed through as a
    // row, not as a tempo.
    static juce::Point<float> at (int bar, int pos, float y) { return { 160.0f * static_cast<float> (bar - 1) + static_cast<float> (pos) / 6.4f, y }; }

    void set (const juce::Identifier& key, const juce::var& value) { state.tree.setProperty (key, value, nullptr); }

    // Declared first because the state and the points below are made from it. The state is taken
    // from this object's own tree, so what a test sets there is what the tool sees.
    quill::test::FakeNoxara noxara;
    NoxTempoState state { noxara.getNoxState().getOrCreateTempoState() };
    TempoCurveBuilder points { noxara.getScore() };
    CameraState camera { juce::ValueTree (CameraState::CAMERA_STATE) };
    SnapSettings snap { juce::ValueTree (SnapSettings::SNAP_SETTINGS) };
    std::unique_ptr<TempoLane> lane;
    std::unique_ptr<TempoTool> tool;
};

const auto at = ToolRig::at;

// Colours equal up to the rounding of blending.
bool near (juce::uint32 actual, juce::uint32 expected)
{
    const auto a = juce::Colour (actual), e = juce::Colour (expected);
    // The channels are promoted to int before the subtraction, so a negative difference is kept
    // and std::abs works. Alpha gets no tolerance.
    return std::abs (a.getRed() - e.getRed()) <= 1 && std::abs (a.getGreen() - e.getGreen()) <= 1
           && std::abs (a.getBlue() - e.getBlue()) <= 1 && a.getAlpha() == e.getAlpha();
}

TEST (TempoToolGuiTest, ALeftClickAddsOneNodeAndSendsOneEditOnRelease)
{
    struct Case
    {
        const char* what;
        bool chomp;
        const char* shape;
        juce::StringArray curve;
    };
    const Case cases[] = {
        { "no chomp: the node alone, snapped", false, "J", { "N 2:256 120 J" } },
        { "chomp with jump: the node at the cell start and the holder after the cell", true, "J",
          { "N 2:256 120 J", "N 2:320 100 J" } },
        { "chomp with ramp: holders on both sides, the node just before the cell end", true, "R",
          { "N 2:256 100 J", "N 2:319 120 R", "N 2:320 100 J" } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ToolRig rig;
        rig.set (NoxTempoState::chompMode, c.chomp);
        rig.set (NoxTempoState::nodeReachShape, c.shape);
        GestureDriver driver (*rig.lane);

        // Pos 270 snaps to 256 on the 64 tick grid, so the cell is 256 to 320, and row 40 is 100 -
        // 40 / 2 = 80 from the bottom of the formula only at 200 rows; here 100 rows span 200 bpm,
        // so it reads 200 - 2 * 40 = 120. With ramp the node sits at 319, one tick before the
        // holder at 320.
        driver.press (at (2, 270, 40.0f));
        EXPECT_EQ (rig.points.describe(), c.curve) << "the curve changes at the press";
        EXPECT_TRUE (rig.noxara.sender.requests.empty()) << "nothing is sent before the release";
        driver.release();

        EXPECT_EQ (rig.points.describe(), c.curve);
        ASSERT_EQ (rig.noxara.sender.methods(), juce::StringArray ("editTempoCurve"));
        // The release both sends and closes the request, so a later gesture starts a new edit.
        EXPECT_FALSE (rig.tool->getEditRequest().isOpen());

        // The reply handler brings the score's hit points into the local list.
        ASSERT_TRUE (rig.noxara.sender.replyWithJson (0, R"({"hitPointList": [{"id": 0, "bar": 2, "position": 0, "time": 2000, "label": "A"}]})"));
        EXPECT_EQ (rig.noxara.getScore().getOrCreateHitPointList().tree.getNumChildren(), 1);
    }
}

TEST (TempoToolGuiTest, ADragDrawsAlongThePathAndSendsOnce)
{
    ToolRig rig;
    rig.set (NoxTempoState::chompMode, false);
    GestureDriver driver (*rig.lane);
    // Rows 50, 40, 30 and 20 read 100, 120, 140 and 160. The places are 256 ticks apart, four snap
    // cells, and the cells between them get no node of their own. Chomp is off, so no holders mix
    // into the expected list.
    driver.drag (at (2, 0, 50.0f), { at (2, 256, 40.0f), at (2, 512, 30.0f), at (3, 0, 20.0f) });

    EXPECT_EQ (rig.points.describe(),
               juce::StringArray ({ "N 2:0 100 J", "N 2:256 120 J", "N 2:512 140 J", "N 3:0 160 J" }));
    EXPECT_EQ (rig.noxara.sender.methods(), juce::StringArray ("editTempoCurve"));

    // A press outside the bars still opens the gesture, which draws once it reaches them.
    driver.drag ({ 700.0f, 50.0f }, { at (4, 0, 80.0f) });
    // Row 80 reads 200 - 160 = 40. The check uses contains because the four nodes of the first
    // drag are still in the curve.
    EXPECT_TRUE (rig.points.describe().contains ("N 4:0 40 J"));
    EXPECT_EQ (rig.noxara.sender.methods(), juce::StringArray ({ "editTempoCurve", "editTempoCurve" }));
}

TEST (TempoToolGuiTest, TheSizeLeverStepsTheDrawnTempo)
{
    // The range 120..140 over 200 px: 10 px a bpm, so row 197 reads 120.3.
    struct Case
    {
        const char* lever;
        const char* node;
    };
    // T rounds to whole bpm. M rounds to halves: 120.3 is 240.6 halves, which becomes 241 and
    // gives 120.5. B rounds to tenths and keeps 120.3. An unknown lever position behaves like T.
    const Case cases[] = {
        { "T", "N 2:0 120 J" },
        { "M", "N 2:0 120.5 J" },
        { "B", "N 2:0 120.3 J" },
        { "sideways", "N 2:0 120 J" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.lever);
        ToolRig rig (200);
        rig.set (NoxTempoState::chompMode, false);
        rig.set (NoxTempoState::bpmViewRange, "120,140");
        rig.set (NoxTempoState::togglePosition, c.lever);
        // The expected nodes all rest on this reading, 140 - 197 / 10, so the case stops here if
        // the lane does not follow the view range set after it was built.
        ASSERT_FLOAT_EQ (rig.lane->viewYToVal (197), 120.3f);

        GestureDriver driver (*rig.lane);
        driver.click (at (2, 0, 197.0f));
        EXPECT_EQ (rig.points.describe(), juce::StringArray (c.node));
    }

    // Halves go away from zero where rounding to even would go down.
    ToolRig rig (200);
    rig.set (NoxTempoState::bpmViewRange, "120,140");
    rig.set (NoxTempoState::togglePosition, "T");
    // Row 195 reads 140 - 19.5 = 120.5, an exact half for the whole-bpm lever. Rounding to even
    // would give 120.
    EXPECT_FLOAT_EQ (rig.tool->drawnValue (195), 121.0f) << "120.5";
    rig.set (NoxTempoState::togglePosition, "M");
    EXPECT_FLOAT_EQ (rig.tool->drawnValue (196), 120.5f) << "120.4 is 240.8 halves";
}

TEST (TempoToolGuiTest, AnEraseDragRemovesTheNodesBetweenTheFarthestPlacesReached)
{
    struct Case
    {
        const char* what;
        enum { ctrl, rightButton, eraseMode } how;
    };
    const Case cases[] = {
        { "Ctrl with the left button", Case::ctrl },
        { "the right button", Case::rightButton },
        { "the left button in erase mode", Case::eraseMode },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ToolRig rig;
        // The value tells the nodes apart in the description: 90 + pos / 64 gives 94 at pos 256
        // and 98 at pos 512. The first and last places lie outside the dragged zone and must
        // survive.
        const std::pair<int, int> places[] = { { 2, 0 }, { 2, 256 }, { 2, 512 }, { 2, 768 }, { 3, 0 }, { 3, 512 } };
        for (const auto& [bar, pos] : places)
            rig.points.node (bar, pos, 90.0f + static_cast<float> (pos) / 64.0f);
        GestureDriver driver (*rig.lane);

        // Right past (3, 0), then back left past the start and past (2, 256).
        const auto start = at (2, 512, 10.0f);
        if (c.how == Case::rightButton)
            driver.rightPress (start);
        else
        {
            // Only this case changes the tool's mode. Ctrl and the right button have to erase
            // while the tool is still in draw mode.
            if (c.how == Case::eraseMode)
                rig.tool->setActiveTool (TempoToolMode::erase);
            driver.press (start, c.how == Case::ctrl ? GestureDriver::ctrl : GestureDriver::none);
        }
        // The zone keeps its farthest limit on each side. Passing (3, 64) takes in (3, 0), turning
        // back to (2, 600) does not shrink it, and (2, 200) takes in (2, 256). That leaves (2, 0)
        // and (3, 512) as the nearest nodes on either side.
        driver.dragThrough ({ at (3, 64, 10.0f), at (2, 600, 12.0f), at (2, 200, 10.0f) });
        EXPECT_EQ (rig.tool->getCursorType(), cursors::eraser);
        EXPECT_EQ (rig.points.describe(), juce::StringArray ({ "N 2:0 90 J", "N 3:512 98 J" })) << "gone at once";
        EXPECT_TRUE (rig.noxara.sender.requests.empty());
        driver.release();

        ASSERT_EQ (rig.noxara.sender.methods(), juce::StringArray ("eraseTempoCurve"));
        const auto arg = rig.noxara.sender.requests[0].arg;
        // The request names the surviving neighbours, not the places the mouse reached: the drag
        // got to (2, 200) and (3, 64), but the limits sent are (2, 0) and (3, 512). The lower one
        // is marked exclusive, since that node stays.
        EXPECT_EQ (arg["from"]["barId"], juce::var (2));
        EXPECT_EQ (arg["from"]["pos"], juce::var (0));
        EXPECT_EQ (arg["from"]["boundary"], juce::var ("exclusive"));
        EXPECT_EQ (arg["to"]["barId"], juce::var (3));
        EXPECT_EQ (arg["to"]["pos"], juce::var (512));
        ASSERT_TRUE (rig.noxara.sender.requests[0].onResponse != nullptr) << "the reply's hit points are applied";
    }
}

TEST (TempoToolGuiTest, ARightClickOutsideTheScoreShowsTheEraserOnlyUntilTheRelease)
{
    ToolRig rig;
    GestureDriver driver (*rig.lane);
    EXPECT_EQ (rig.tool->getCursorType(), cursors::chomp) << "chomp mode is the tempo state's default";

    // Scrolled so that the score starts at x 100: x 50 lies before it, in no bar.
    rig.camera.tree.setProperty (CameraState::scrollX, -640, nullptr);
    // The scroll is in ticks, and -640 / 6.4 moves the score 100 px to the right. The press still
    // sets the temporary erase although no request opens, so the release has to clear it even with
    // nothing to send.
    driver.rightPress ({ 50.0f, 50.0f });
    EXPECT_EQ (rig.tool->getCursorType(), cursors::eraser);
    EXPECT_TRUE (rig.tool->isTemporaryErase());
    EXPECT_FALSE (rig.tool->getEraseRequest().isOpen()) << "outside the bars nothing is erased";
    driver.release();
    EXPECT_EQ (rig.tool->getCursorType(), cursors::chomp);
    EXPECT_FALSE (rig.tool->isTemporaryErase());
    EXPECT_TRUE (rig.noxara.sender.requests.empty());

    // The next left drag draws.
    rig.camera.tree.setProperty (CameraState::scrollX, 0, nullptr);
    rig.set (NoxTempoState::chompMode, false);
    // The scroll is back at 0, so the places from at() are valid again. Two nodes at the right
    // values show that the temporary erase did not leak into this gesture.
    driver.drag (at (2, 0, 50.0f), { at (2, 256, 40.0f) });
    EXPECT_EQ (rig.tool->getCursorType(), cursors::pencil);
    EXPECT_EQ (rig.points.describe(), juce::StringArray ({ "N 2:0 100 J", "N 2:256 120 J" }));
    EXPECT_EQ (rig.noxara.sender.methods(), juce::StringArray ("editTempoCurve"));

    // A press with another button than the left one draws nothing.
    driver.rightClick (at (3, 0, 40.0f), GestureDriver::none);
    // The count stays at the two nodes of the drag: the right click at (3, 0) neither added a node
    // there nor removed one elsewhere.
    EXPECT_EQ (rig.points.describe().size(), 2);
}

TEST (TempoToolGuiTest, TheCursorFollowsChompModeAndTheToolMode)
{
    ToolRig rig;
    const auto before = rig.lane->getMouseCursor();
    EXPECT_EQ (rig.tool->getCursorType(), cursors::chomp);

    rig.set (NoxTempoState::chompMode, false);
    EXPECT_EQ (rig.tool->getCursorType(), cursors::pencil) << "at once";
    EXPECT_TRUE (rig.lane->getMouseCursor() != before) << "on the lane itself";
    rig.set (NoxTempoState::chompMode, true);
    EXPECT_EQ (rig.tool->getCursorType(), cursors::chomp);

    rig.tool->setActiveTool (TempoToolMode::erase);
    EXPECT_EQ (rig.tool->getCursorType(), cursors::eraser);
    // Erase mode outranks chomp mode, so this write must not change the cursor. It still counts:
    // once the mode is draw again the cursor is the pencil, not the chomp cursor shown before
    // erasing.
    rig.set (NoxTempoState::chompMode, false);
    EXPECT_EQ (rig.tool->getCursorType(), cursors::eraser);
    rig.tool->setActiveTool (TempoToolMode::draw);
    EXPECT_EQ (rig.tool->getCursorType(), cursors::pencil);
}

TEST (TempoToolGuiTest, APressOnAMarkBoxRestoresTheMark)
{
    struct Case
    {
        const char* what;
        bool muted;
        bool rightButton;
    };
    const Case cases[] = {
        { "a muted mark, left button", true, false },
        { "a muted mark, right button", true, true },
        { "a playing mark", false, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ToolRig rig;
        // Its box spans bar 3 below the value 80: (320, 60, 160, 20).
        auto mark = rig.points.mark (3, 0, 80.0f, Poser (4, 0), "rit.", c.muted);
        // The press at (400, 70) is the middle of the box, which runs from x 320 to 480 and from y
        // 60 to 80. Row 60 is the value 80, as 200 - 2 * 60 = 80.
        GestureDriver driver (*rig.lane);
        if (c.rightButton)
            driver.rightClick ({ 400.0f, 70.0f });
        else
            driver.click ({ 400.0f, 70.0f });

        EXPECT_FALSE (mark.isMuted());
        // One restoreMark goes out in each case, also for the mark that was not muted, and the
        // right button sends it instead of starting an erase. The one entry left in the
        // description is the mark itself.
        ASSERT_EQ (rig.noxara.sender.methods(), juce::StringArray ("restoreMark"));
        const auto arg = rig.noxara.sender.requests[0].arg;
        EXPECT_EQ (arg["mark"]["barId"], juce::var (3));
        EXPECT_EQ (arg["mark"]["pos"], juce::var (0));
        EXPECT_EQ (rig.points.describe().size(), 1) << "no node drawn, nothing erased";

        // The reply brings the mark's points.
        ASSERT_TRUE (rig.noxara.sender.replyWithJson (0, R"({"markCurve": [
            {"type": "M", "barNum": 3, "pos": 0, "val": 80, "motionType": "S", "spanDuration": 1024, "label": "rit.", "muted": "P"},
            {"type": "P", "barNum": 3, "pos": 512, "val": 70}]})"));
        const auto after = rig.points.describe();
        // The reply adds the point to the mark already there, so two entries are left and the
        // point at (3, 512) comes second. If the list were shorter, after[1] would be an empty
        // string, which juce::StringArray returns for an index out of range, and the next check
        // would fail without a crash.
        EXPECT_EQ (after.size(), 2) << after.joinIntoString (", ");
        EXPECT_TRUE (after[1].startsWith ("P 3:512 70")) << after.joinIntoString (", ");
    }
}

TEST (TempoToolGuiTest, TheEraseZoneIsShadedWhileTheEraseRuns)
{
    ToolRig rig;
    GestureDriver driver (*rig.lane);
    // Above the curve (at 100, y 50) the lane shows its background; 210 and 110 keep off the
    // beat lines.
    driver.press (at (2, 0, 5.0f), GestureDriver::ctrl);
    // The zone runs from x 160 to x 240. No node lies in it, so the shading comes from the running
    // gesture and not from anything it removed.
    driver.dragTo (at (2, 512, 5.0f));
    const auto shaded = juce::Colour (TempoLane::backgroundArgb).overlaidWith (juce::Colour (TempoTool::eraseZoneArgb));
    auto image = quill::test::paintComponent (*rig.lane);
    // Inside the zone the colour is blended and may differ by one step a channel. Outside it the
    // background is painted plain, so the checks at 110 and 245 ask for the exact value.
    EXPECT_TRUE (near (quill::test::argbAt (image, 210, 5), shaded.getARGB())) << std::hex << quill::test::argbAt (image, 210, 5);
    EXPECT_EQ (quill::test::argbAt (image, 110, 5), TempoLane::backgroundArgb);
    EXPECT_EQ (quill::test::argbAt (image, 245, 5), TempoLane::backgroundArgb) << "the zone ends at its last place, x 240";

    driver.release();
    image = quill::test::paintComponent (*rig.lane);
    EXPECT_EQ (quill::test::argbAt (image, 210, 5), TempoLane::backgroundArgb) << "gone with the release";
}

TEST (TempoToolGuiTest, TheToolTakesItsHintsOffTheLaneWhenDestroyed)
{
    ToolRig rig;
    EXPECT_EQ (rig.lane->getHintsPainter(), rig.tool.get());
    // The lane's tool pointer and its hints painter are separate links. This clears the first, and
    // the tool's destruction has to clear the second.
    rig.lane->setTool (nullptr);
    rig.tool.reset();
    EXPECT_EQ (rig.lane->getHintsPainter(), nullptr);
    // Painting goes through the hints painter if one is set, so a pointer left behind would be
    // used here. The rig's destructor then repeats setTool and reset on empty pointers, which does
    // nothing more.
    quill::test::paintComponent (*rig.lane);
}
} // namespace tempo_tool_gui_test
} // namespace
} // namespace nox
