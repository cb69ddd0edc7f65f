// The key editor body: what it builds and where it puts it, zoom and scroll from the ruler,
// the zoomer and the wheel, the lane switches written into every staff, and the first scroll to
// the score's active region.
#include "products/nox/core/TrackStyleSvc.h"
#include "products/nox/editor/KeyEditor.h"
#include "products/nox/editor/TrackLane.h"
#include "products/nox/lanes/RollGrid.h"
#include "products/nox/lanes/RollPort.h"
#include "products/nox/model/Staff.h"
#include "products/nox/model/StaffMetaData.h"
#include "support/FakeNoxara.h"
#include "support/GestureDriver.h"
#include "support/KeyEditorRoad.h"
#include "support/Pixels.h"
#include "support/ScoreBuilder.h"

#include <gtest/gtest.h>

namespace nox
{
namespace
{
namespace key_editor_gui_test
{
using quill::test::GestureDriver;

// Where a component's middle, or a point inside it, lies in the body.
juce::Point<float> inBody (KeyEditor& body, juce::Component& part, juce::Point<int> local)
{
    // getLocalPoint goes up through the parents of part, so nested scrolling and offsets are
    // already in the result. GestureDriver is built on the body and takes its points in these
    // coordinates.
    return body.getLocalPoint (&part, local).toFloat();
}

juce::Point<float> middleInBody (KeyEditor& body, juce::Component& part)
{
    return inBody (body, part, part.getLocalBounds().getCentre());
}

// Rows count from zero while the staff ids in these tests start at one: row 0 shows staff 1. Fetch
// a row again after staves change, because the rows are rebuilt then.
TrackLane& laneAt (KeyEditor& body, int index)
{
    auto* lane = body.getTracksArea().getLanesArea().getTrackLaneAt (index);
    EXPECT_NE (lane, nullptr);
    return *lane;
}

// A small score on the faked main tool: sixteen 4/4 bars (1024 ticks each), three MIDI staves,
// the default automation lanes (lane 2 is controller 11, lane 6 pitch bend).
struct KeyEditorBodyTest : ::testing::Test
{
    // With bar 1 starting at tick 0, bar n starts at (n - 1) * 1024 and the score ends at tick
    // 16384. The expected scroll positions and widths below rest on these numbers. The default
    // preferences supply the automation lanes that the lane switch test addresses by id.
    KeyEditorBodyTest()
    {
        builder.bars (16, 4, 4);
        builder.staff (1, "Violin");
        builder.staff (2, "Viola");
        builder.staff (3, "Cello");
        noxara.auMod.loadDefaultPref();
    }

    // The old body goes before the new one is built, so two bodies never listen to the same score
    // and states at once. References from an earlier call, including lanes and controllers taken
    // from that body, are dead after this. State that should be read at construction has to be set
    // before the call.
    KeyEditor& makeBody (int width, int height)
    {
        body.reset();
        body = std::make_unique<KeyEditor> (KeyEditorContext (noxara.score, styles), noxara.transport, noxara);
        body->setSize (width, height);
        return *body;
    }

    // A ValueTree is a handle to shared data, so writing through the returned copy's tree changes
    // the score's own camera state. The nodes on the way are created when absent, which lets a
    // test store a zoom or scroll before any body exists.
    CameraState camera()
    {
        return noxara.score.getOrCreateScoreMetaData().getOrCreateKeyEditorState().getOrCreateCameraState();
    }

    NoxTempoState tempoState() { return noxara.state.getOrCreateTempoState(); }

    // Looks the node up without creating it. For a staff without metadata the result is an invalid
    // tree, whose properties read as empty or as the default passed in, so looking cannot itself
    // make a lane setting appear.
    juce::ValueTree metaData (int staffId) { return noxara.score.getStaff (staffId).getChildWithName (StaffMetaData::STAFF_META_DATA); }

    // Declaration order matters here: the builder and the body refer to noxara, and the body also
    // uses styles. Members are destroyed in reverse, so body, declared last, goes while the things
    // it was built from still exist.
    quill::test::FakeNoxara noxara;
    quill::test::ScoreBuilder builder { noxara.score };
    TrackStyleSvc styles;
    std::unique_ptr<KeyEditor> body;
};

// The quartet as the real main tool fetches it from the stand-in: four tracks with their rolls,
// the velocity lane on the violins, an automation lane on the lower staves, the ruler with the
// hit points and the tempo tray at its smallest.
TEST (KeyEditorGuiTest, TheBodyBuildsLaysOutAndPaintsTheQuartet)
{
    quill::test::KeyEditorRoad road;
    ASSERT_TRUE (road.open());
    auto& noxara = road.noxara();
    noxara.getAuMod().loadDefaultPref();
    // The tray's size and switch are set before the body is built, so the first layout already
    // includes the tray; the top position gives it its least height, 200 px.
    noxara.getNoxState().getOrCreateTempoState().setToggleSizePosition (TogglePosition::top);
    noxara.getNoxState().getOrCreateTempoState().setShow (NoxTempoState::Show::showTempo);

    TrackStyleSvc styles;
    KeyEditor body (KeyEditorContext (noxara.getScore(), styles), noxara.getTransport(), noxara);
    body.setSize (1200, 900);
    body.centerContentVertically();
    body.scrollToActiveRegion();

    // Fatal on purpose: the code below reaches for row 3, which exists only if all four tracks
    // were built.
    ASSERT_EQ (body.getTracksArea().getLanesArea().getNumTracks(), 4);
    ASSERT_TRUE (body.isTempoTrayShown());
    // The lane settings are written after the body is open, so the visibility checks below also
    // show that existing rows follow a metadata change. The number is the controller, not the lane
    // id: controller 11 belongs to automation lane 2.
    for (const auto& [staffId, lane, control] : { std::tuple (1, "Velocity", 0), std::tuple (2, "Velocity", 0),
                                                  std::tuple (3, "Automation", 11), std::tuple (4, "Automation", 11) })
    {
        auto meta = noxara.getScore().getStaff (staffId).getOrCreateChildWithName (StaffMetaData::STAFF_META_DATA, nullptr);
        meta.setProperty (StaffMetaData::showLane, lane, nullptr);
        meta.setProperty (StaffMetaData::automationLaneControl, control, nullptr);
    }
    EXPECT_TRUE (laneAt (body, 0).getVelocityLane().isVisible());
    EXPECT_TRUE (laneAt (body, 3).auLaneIsVisible (2));

    // The tray spans the window less the 20-px scroll bar, 1200 - 20 = 1180, and begins under the
    // 30-px toolbar and the 40-px ruler.
    EXPECT_EQ (body.getTempoTray().getBounds(), juce::Rectangle<int> (0, 70, 1180, 200));
    EXPECT_EQ (body.calcInitialWidth (0),
               juce::roundToInt ((float) noxara.getScore().getTotalTicks() * KeyEditor::baseZoomX) + 120);

    const auto image = quill::test::paintComponent (body);
    quill::test::saveArtifact (image, "key-editor-body-quartet");
    EXPECT_EQ (quill::test::argbAt (image, 10, 10), KeyEditor::backgroundColour) << "beside the toolbar";
    const auto background = juce::Colour (KeyEditor::backgroundColour);
    // Tray and rows share the space below y = 70, so with a 200-px tray the rows begin at 270.
    const auto rowsTop = 70 + body.getTempoTray().getHeight();
    struct Region
    {
        const char* name;
        juce::Rectangle<int> area;
    };
    // The areas leave out the 20-px scroll bar column on the right and the 20-px strip at the
    // bottom. Headers and rolls are therefore 900 - 20 - 270 = 610 px high, and the rolls are 1200
    // - 100 - 20 = 1080 px wide.
    const Region painted[] {
        { "toolbar", { 100, 0, 1100, 30 } },
        { "ruler", { 100, 30, 1080, 40 } },
        { "tempo tray", { 0, 70, 1180, body.getTempoTray().getHeight() } },
        { "headers", { 0, rowsTop, 100, 900 - 20 - rowsTop } },
        { "rolls", { 100, rowsTop, 1080, 900 - 20 - rowsTop } },
    };
    // A region passes when more than half of its pixels differ from the background. For the
    // toolbar that means over 16500 of 1100 * 30 = 33000, so an unpainted part fails while small
    // changes in drawing do not.
    for (const auto& r : painted)
        EXPECT_GT (quill::test::countPixels (image, r.area, [background] (juce::Colour c) { return c != background; }),
                   r.area.getWidth() * r.area.getHeight() / 2)
            << r.name;
}

TEST_F (KeyEditorBodyTest, PartsAndTheTrayAreLaidOutByTheBodySize)
{
    struct Case
    {
        const char* togglePosition; // nullptr: the tray is hidden
        int trayHeight;
    };
    // The heights follow from a 600-px body, whose controller is 600 - 30 = 570 px high. The
    // middle position lies halfway between the smallest and the largest tray: (200 + 510) / 2 =
    // 355.
    const Case cases[] {
        { nullptr, 0 },
        { "T", 200 },
        { "M", 355 }, // 200 + (570 - 260) / 2
        { "B", 510 }, // the controller's 570 less 60
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.togglePosition != nullptr ? c.togglePosition : "hidden");
        // An empty show value hides the tray. The hidden case still stores the size "M", so it
        // also proves that a stored size takes no room while the tray is off.
        tempoState().tree.setProperty (NoxTempoState::show, c.togglePosition != nullptr ? "showTempo" : "", nullptr);
        tempoState().tree.setProperty (NoxTempoState::togglePosition, c.togglePosition != nullptr ? c.togglePosition : "M", nullptr);
        auto& b = makeBody (1000, 600);

        EXPECT_EQ (b.getMainToolbar().getBounds(), juce::Rectangle<int> (100, 0, 1000, 30));
        // The controller reaches down behind the tracks area: it covers y 30 to 600, while the
        // tracks begin at 70, under the ruler. Its width is 1000 less the 100-px header column and
        // the 20-px scroll bar.
        EXPECT_EQ (b.getViewportController().getBounds(), juce::Rectangle<int> (100, 30, 880, 570));
        EXPECT_EQ (b.getTempoTab().getBounds(), juce::Rectangle<int> (0, 50, 100, 20));
        EXPECT_EQ (b.getTracksArea().getBounds(), juce::Rectangle<int> (0, 70, 980, 510));
        EXPECT_EQ (b.getVerticalScrollBar().getBounds(), juce::Rectangle<int> (980, 70, 20, 510));
        EXPECT_EQ (b.getVerticalZoomer().getBounds(), juce::Rectangle<int> (980, 30, 20, 40));
        EXPECT_EQ (b.getHorizontalZoomer().getBounds(), juce::Rectangle<int> (900, 580, 100, 20));
        EXPECT_EQ (b.isTempoTrayShown(), c.togglePosition != nullptr);
        if (c.togglePosition != nullptr)
        {
            EXPECT_EQ (b.getTempoTray().getBounds(), juce::Rectangle<int> (0, 70, 980, c.trayHeight));
        }
        EXPECT_EQ (laneAt (b, 0).getY(), c.trayHeight) << "the rows start below the tray";
    }

    // The tray follows its switch and its size knob while the body is open.
    auto& b = makeBody (1000, 600);
    tempoState().tree.setProperty (NoxTempoState::togglePosition, "B", nullptr);
    EXPECT_EQ (b.getTempoTray().getHeight(), 510);
    EXPECT_EQ (laneAt (b, 0).getY(), 510);
    // Hiding the tray in an open body must give its space back at once, so the first row moves
    // from 510 to 0 without a resize by the test.
    tempoState().tree.setProperty (NoxTempoState::show, "", nullptr);
    EXPECT_FALSE (b.isTempoTrayShown());
    EXPECT_EQ (laneAt (b, 0).getY(), 0);

    // Worked out, 16384 ticks at 5/32 px per tick are 2560 px, and the margins bring that to 2680.
    // The 300 passed in does not alter the result.
    EXPECT_EQ (b.calcInitialWidth (300), 16 * 1024 * 5 / 32 + 120) << "the whole score at the zoom, and the margins";
}

TEST_F (KeyEditorBodyTest, TheStoredZoomComesBackAsTheZoomRatio)
{
    struct Case
    {
        std::optional<float> storedZoomX;
        float ratio;
    };
    // The ratio is the stored pixels per tick divided by the base zoom of 0.15625. So 0.03125
    // gives 0.2 and 0.3125 gives 2, while 5.0 would give 32 and is held at the upper limit of 10.
    const Case cases[] {
        { std::nullopt, 1.0f },
        { 0.03125f, 0.2f },
        { 0.3125f, 2.0f },
        { 5.0f, 10.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.storedZoomX.value_or (-1.0f));
        // The cases share one score, so a zoom left by the previous case has to go first;
        // otherwise the case without a stored zoom would not test the default.
        camera().tree.removeProperty (CameraState::zoomX, nullptr);
        if (c.storedZoomX)
            camera().tree.setProperty (CameraState::zoomX, *c.storedZoomX, nullptr);
        auto& b = makeBody (1000, 600);
        EXPECT_FLOAT_EQ (b.getZoomRatioX(), c.ratio);
        EXPECT_FLOAT_EQ (b.getHorizontalZoomer().getValue(), c.ratio);
        // The camera has to agree with the limited ratio: after 5.0 was stored it reads 0.15625 *
        // 10 = 1.5625.
        EXPECT_FLOAT_EQ (camera().getZoomX(), KeyEditor::baseZoomX * c.ratio);
    }
}

TEST_F (KeyEditorBodyTest, ARulerDragZoomsAroundThePressedTick)
{
    struct Case
    {
        int dragDown;
        float ratio;
        bool anchorHolds; // the whole score fits at the smallest zoom, so it starts at the left
    };
    // Each pixel dragged down adds 1/200 px per tick. From 0.15625, 50 px lead to 0.40625, a ratio
    // of 2.6. Dragging up 200 px would make the zoom negative, and the ratio stops at its lower
    // limit of 0.2.
    const Case cases[] {
        { 50, (0.15625f + 50.0f / 200.0f) / 0.15625f, true },
        { 569, 10.0f, true }, // asks for 3.0 px per tick, ratio 19.2
        { -200, 0.2f, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.dragDown);
        // Zoom and scroll are put back for each case before the body is built, since the previous
        // drag wrote its own values into the same camera.
        camera().tree.setProperty (CameraState::zoomX, KeyEditor::baseZoomX, nullptr);
        camera().tree.setProperty (CameraState::scrollX, 2048, nullptr);
        auto& b = makeBody (1000, 600);
        auto& controller = b.getViewportController();
        ASSERT_FLOAT_EQ (controller.getScrollX(), 2048.0f);
        GestureDriver driver (b);

        const juce::Point<float> press { 400.0f, 40.0f }; // the ruler's upper stripe
        // The controller starts at x = 100 in the body, so the press lies at view x 300. At the
        // base zoom that is tick 2048 + 300 / 0.15625 = 3968, the tick that has to stay under the
        // pointer.
        const auto pressedTick = controller.viewXToDocX (press.x - 100.0f);
        driver.press (press);
        driver.dragTo (press + juce::Point<float> (0.0f, (float) c.dragDown));
        driver.release();

        EXPECT_FLOAT_EQ (b.getZoomRatioX(), c.ratio);
        EXPECT_FLOAT_EQ (camera().getZoomX(), KeyEditor::baseZoomX * c.ratio);
        EXPECT_FLOAT_EQ (b.getHorizontalZoomer().getValue(), c.ratio);
        // Half a tick of tolerance covers a scroll position rounded to whole ticks: at ratio 2.6
        // the exact scroll would be 3968 - 300 / 0.40625 = 3229.54. At ratio 0.2 the score is only
        // 16384 * 0.03125 = 512 px wide in an 880-px view, so the scroll must be 0 and the tick
        // cannot be held.
        if (c.anchorHolds)
            EXPECT_NEAR (controller.viewXToDocX (press.x - 100.0f), pressedTick, 0.5f);
        else
            EXPECT_EQ (controller.getScrollX(), 0.0f);
    }

    // A message marked to be ignored changes nothing.
    auto& b = makeBody (1000, 600);
    const auto zoomBefore = camera().getZoomX();
    b.getViewportController().getRuler().sendMessage (ruler::RulerMsg { 0.0f, 0.0f, 1.0f, 1 });
    EXPECT_EQ (camera().getZoomX(), zoomBefore);
}

// Dragging the time zoomer keeps the play line where it is; the row zoomer writes the key
// editor's vertical zoom, which every roll reads.
TEST_F (KeyEditorBodyTest, TheZoomersDriveTimeAndRowZoom)
{
    camera().tree.setProperty (CameraState::zoomX, KeyEditor::baseZoomX, nullptr);
    camera().tree.setProperty (CameraState::scrollX, 2048, nullptr);
    noxara.transport.setPlayLinePoser (Poser (5, 512));
    auto& b = makeBody (1000, 600);
    auto& controller = b.getViewportController();
    GestureDriver driver (b);

    struct Case
    {
        const char* name;
        float dragX;
        bool zoomsIn;
    };
    const Case cases[] {
        { "to the right zooms in", 30.0f, true },
        { "to the left zooms out", -60.0f, false },
    };
    // Both drags act on the same body, so the second starts from the zoom the first one left. It
    // has to undo that zoom before the ratio can fall below 1, hence the longer drag.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto start = middleInBody (b, b.getHorizontalZoomer());
        // Measured anew in each pass, so a shift of less than a tick from the first drag does not
        // count against the second.
        const auto playLineX = controller.poserToViewX (noxara.transport.getPlayLinePoser());
        driver.drag (start, { start + juce::Point<float> (c.dragX, 0.0f) });
        const auto ratio = b.getHorizontalZoomer().getValue();
        EXPECT_EQ (ratio > 1.0f, c.zoomsIn) << ratio;
        EXPECT_FLOAT_EQ (b.getZoomRatioX(), ratio);
        EXPECT_FLOAT_EQ (camera().getZoomX(), KeyEditor::baseZoomX * ratio);
        // The tolerance is the width of one tick in pixels at the new zoom.
        EXPECT_NEAR (controller.poserToViewX (noxara.transport.getPlayLinePoser()), playLineX, camera().getZoomX());
    }

    auto editorState = noxara.score.getOrCreateScoreMetaData().getOrCreateKeyEditorState();
    EXPECT_FLOAT_EQ (b.getVerticalZoomer().getValue(), editorState.getGlobalVerticalZoom())
        << "the row zoomer shows the zoom the rolls use, also before any is stored";
    // Reads the raw property, not the getter: while no zoom is stored this gives 0, so the check
    // after the drag shows that a value was really written.
    const auto rowZoomBefore = (float) editorState.tree[KeyEditorState::globalVerticalZoom];
    const auto rowZoomer = middleInBody (b, b.getVerticalZoomer());
    driver.drag (rowZoomer, { rowZoomer - juce::Point<float> (0.0f, 10.0f) });
    EXPECT_NE ((float) editorState.tree[KeyEditorState::globalVerticalZoom], rowZoomBefore);
    EXPECT_FLOAT_EQ ((float) editorState.tree[KeyEditorState::globalVerticalZoom], b.getVerticalZoomer().getValue());
}

TEST_F (KeyEditorBodyTest, CtrlWheelOverARollZoomsWithThePlayLineFixed)
{
    struct Case
    {
        float deltaY;
        float ratio;
    };
    // One wheel event changes the ratio by a fixed 0.1, and the size of the delta does not scale
    // it. At 1.1 the zoom is 0.171875, and holding the play line at 400 px asks for a scroll of
    // 4608 - 400 / 0.171875 = 2280.7 ticks, which is why the position is compared with a
    // tolerance.
    const Case cases[] {
        { 0.3f, 1.1f },
        { -0.3f, 0.9f },
        { 0.0f, 0.9f }, // a turn without any delta zooms out
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.deltaY);
        camera().tree.setProperty (CameraState::zoomX, KeyEditor::baseZoomX, nullptr);
        camera().tree.setProperty (CameraState::scrollX, 2048, nullptr);
        noxara.transport.setPlayLinePoser (Poser (5, 512)); // tick 4608, 400 px into the view
        auto& b = makeBody (1000, 600);
        auto& controller = b.getViewportController();
        const auto playLineX = controller.poserToViewX (noxara.transport.getPlayLinePoser());
        // Bar 5, tick 512 is 4 * 1024 + 512 = 4608, and (4608 - 2048) * 0.15625 = 400. The check
        // is fatal because a wrong start would make the comparison after the wheel meaningless.
        ASSERT_FLOAT_EQ (playLineX, 400.0f);
        GestureDriver driver (b);

        driver.wheel (middleInBody (b, laneAt (b, 0).getRollPort().getGrid()), c.deltaY, GestureDriver::ctrl);

        EXPECT_FLOAT_EQ (b.getZoomRatioX(), c.ratio);
        EXPECT_FLOAT_EQ (camera().getZoomX(), KeyEditor::baseZoomX * c.ratio);
        // The camera keeps whole ticks.
        EXPECT_NEAR (controller.poserToViewX (noxara.transport.getPlayLinePoser()), playLineX, camera().getZoomX());
    }
}

TEST_F (KeyEditorBodyTest, TheWheelScrollsTimeOverARollAndTheRowsElsewhere)
{
    builder.staff (4, "Room", StaffType::audio);
    // Large rows make the four tracks taller than the 500-px body, which the row scrolling cases
    // need. The audio staff comes last and so becomes row 3.
    for (int id = 1; id <= 4; ++id)
        builder.metaData (id).tree.setProperty (StaffMetaData::keyEditorHeightMode, "Large", nullptr);
    auto& b = makeBody (1000, 500);
    ASSERT_TRUE (b.getVerticalScrollBar().isVisible()) << "the rows need scrolling";
    GestureDriver driver (b);

    enum Where { rollGrid, header, audioLane };
    struct Case
    {
        const char* name;
        Where where;
        float deltaY;
        int keys;
        float scrollXChange;
        int offsetChange;
    };
    // Over a roll with shift, a delta of 0.2 moves time by 512 ticks, against the sign of the
    // delta. Over the rows, 0.25 moves the offset by 10 px, and a positive delta makes it smaller.
    // The audio lane case guards against the event being handled by both the lane and the body,
    // which would give -20.
    const Case cases[] {
        { "shift over a roll scrolls right", rollGrid, -0.2f, GestureDriver::shift, 512.0f, 0 },
        { "shift over a roll scrolls left", rollGrid, 0.2f, GestureDriver::shift, -512.0f, 0 },
        { "plain over a roll is the roll's own", rollGrid, 0.25f, GestureDriver::none, 0.0f, 0 },
        { "plain over a header moves the rows up", header, 0.25f, GestureDriver::none, 0.0f, -10 },
        { "plain over a header moves the rows down", header, -0.25f, GestureDriver::none, 0.0f, 10 },
        { "shift over a header scrolls the rows", header, 0.25f, GestureDriver::shift, 0.0f, -10 },
        { "ctrl over a header does nothing", header, 0.25f, GestureDriver::ctrl, 0.0f, 0 },
        { "plain over an audio lane acts once", audioLane, 0.25f, GestureDriver::none, 0.0f, -10 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Each case starts from the same place, with room to move both ways: an offset of 40 can
        // go to 30 or 50 without meeting the top. The synchronous notification makes the offset
        // current before it is checked.
        b.getViewportController().setScrollX (2048.0f, true);
        b.getVerticalScrollBar().setCurrentRangeStart (40.0, juce::sendNotificationSync);
        ASSERT_EQ (b.getTracksScrollOffset(), 40);

        auto* lane = &laneAt (b, 0);
        // The header point at x = 50 lies in the 100-px column left of the rolls.
        const auto position = c.where == rollGrid ? middleInBody (b, lane->getRollPort().getGrid())
                            : c.where == header   ? juce::Point<float> (50.0f, 300.0f)
                                                  : middleInBody (b, laneAt (b, 3).getAudioLane());
        driver.wheel (position, c.deltaY, c.keys);

        EXPECT_FLOAT_EQ (b.getViewportController().getScrollX(), 2048.0f + c.scrollXChange);
        EXPECT_EQ (b.getTracksScrollOffset(), 40 + c.offsetChange);
    }

    // Rows that fit need no scrolling: a wheel over them moves nothing.
    b.setSize (1000, 2000);
    ASSERT_FALSE (b.getVerticalScrollBar().isVisible());
    driver.wheel ({ 50.0f, 300.0f }, 0.25f);
    // The offset must also have returned to 0 when the taller body made the rows fit, since the
    // last case left it at 30.
    EXPECT_EQ (b.getTracksScrollOffset(), 0);
}

TEST_F (KeyEditorBodyTest, LaneSwitchesWriteEveryStaffAndComeBack)
{
    // Lane 7 is known but has no controller number, unlike lane 99, which is not known at all.
    // Both must leave the staves untouched.
    au::AuMod::AuLaneConfig noController;
    noController.laneId = 7;
    noController.controlNum = 0;
    noxara.auMod.laneConfigs.push_back (noController);
    auto& b = makeBody (1000, 600);

    enum Action { showAu, hideVel, showVel, hideAu, toggleAu, setStaff2Automation };
    struct Step
    {
        const char* name;
        Action action;
        int laneId;
        std::array<const char*, 3> showLane; // per staff; "" when never written
        std::array<int, 3> control;          // per staff; 99 when never written
        bool velocity;
        int automationLane;
    };
    // The steps build on each other, so their order is part of the test and each row lists the
    // whole state after it. Switching a lane off changes showLane but keeps the controller number,
    // which is why 11 and -2 stay in later rows. The first toggle of lane 2 switches off because
    // staff 2 alone shows it, although the body's active lane id is still 0.
    const Step steps[] {
        { "an unknown lane writes nothing", showAu, 99, { "", "", "" }, { 99, 99, 99 }, false, 0 },
        { "a lane without a controller writes nothing", showAu, 7, { "", "", "" }, { 99, 99, 99 }, false, 0 },
        { "velocity on every staff", showVel, 0, { "Velocity", "Velocity", "Velocity" }, { 99, 99, 99 }, true, 0 },
        { "(staff 2 shows an automation lane)", setStaff2Automation, 0, { "Velocity", "Automation", "Velocity" }, { 99, 11, 99 }, true, 0 },
        { "hiding velocity leaves automation", hideVel, 0, { "None", "Automation", "None" }, { 99, 11, 99 }, false, 0 },
        { "a shown lane toggles off on every staff", toggleAu, 2, { "None", "None", "None" }, { 99, 11, 99 }, false, 0 },
        { "toggled on", toggleAu, 2, { "Automation", "Automation", "Automation" }, { 11, 11, 11 }, false, 2 },
        { "toggled off again", toggleAu, 2, { "None", "None", "None" }, { 11, 11, 11 }, false, 0 },
        { "pitch bend is written signed", showAu, 6, { "Automation", "Automation", "Automation" }, { -2, -2, -2 }, false, 6 },
        { "velocity replaces automation", showVel, 0, { "Velocity", "Velocity", "Velocity" }, { -2, -2, -2 }, true, 0 },
        { "hiding automation clears every staff", hideAu, 0, { "None", "None", "None" }, { -2, -2, -2 }, true, 0 },
    };
    for (const auto& s : steps)
    {
        SCOPED_TRACE (s.name);
        switch (s.action)
        {
            case showAu: b.showAuCon (s.laneId); break;
            case hideVel: b.hideVelCon(); break;
            case showVel: b.showVelCon(); break;
            case hideAu: b.hideAuCon(); break;
            case toggleAu: b.toggleAuCon (s.laneId); break;
            // Writes the score directly, past the body's own switches. The staff changes, but the
            // active automation lane the body reports stays 0.
            case setStaff2Automation:
                builder.metaData (2).tree.setProperty (StaffMetaData::showLane, "Automation", nullptr);
                builder.metaData (2).tree.setProperty (StaffMetaData::automationLaneControl, 11, nullptr);
                break;
        }
        for (int i = 0; i < 3; ++i)
        {
            const auto meta = metaData (i + 1);
            EXPECT_EQ (meta[StaffMetaData::showLane].toString(), s.showLane[(size_t) i]) << "staff " << i + 1;
            // The default of 99 tells a controller that was never written apart from a stored 0.
            EXPECT_EQ ((int) meta.getProperty (StaffMetaData::automationLaneControl, 99), s.control[(size_t) i]) << "staff " << i + 1;
        }
        EXPECT_EQ (b.isVelocityLaneShown(), s.velocity);
        EXPECT_EQ (b.getActiveAutomationLaneId(), s.automationLane);
    }

    // The pitch-bend lane comes back in a new body from the staves.
    b.showAuCon (6);
    EXPECT_TRUE (laneAt (b, 0).auLaneIsVisible (6)) << "the lanes follow the metadata";
    // Building the new body destroys the one behind b, so b must not be used from here on.
    auto& reopened = makeBody (1000, 600);
    // Called explicitly after construction; the expected lane 6 corresponds to the -2 that
    // showAuCon wrote to the staves.
    reopened.restoreUiState();
    EXPECT_EQ (reopened.getActiveAutomationLaneId(), 6);
    EXPECT_FALSE (reopened.isVelocityLaneShown());
}

TEST_F (KeyEditorBodyTest, TheActiveRegionStartsFifteenPercentIntoTheView)
{
    struct Case
    {
        const char* activeRegion;
        float scrollX;
    };
    // Only the start of the region decides the scroll. Fifteen percent of 800 px is 120 px, or 768
    // ticks at the base zoom. Bar 6 at tick 256 is 5376, which gives 4608; bar 1 at tick 512 would
    // give -256 and is held at 0.
    const Case cases[] {
        { "", 0.0f },
        { "99,0|99,512", 0.0f },       // no such bar
        { "6,0|7,0", 4352.0f },        // tick 5120 less 120 px of the 800-px controller
        { "6,256|7,0", 4608.0f },
        { "1,512|2,0", 0.0f },         // kept inside the score
    };
    auto& b = makeBody (920, 600);
    ASSERT_EQ (b.getViewportController().getWidth(), 800);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.activeRegion);
        // Starts away from 0, so the cases that expect 0 prove that the call moved the view and
        // did not merely leave it alone.
        b.getViewportController().setScrollX (1000.0f, true);
        noxara.score.tree.setProperty (Score::activeRegion, c.activeRegion, nullptr);
        b.scrollToActiveRegion();
        EXPECT_FLOAT_EQ (b.getViewportController().getScrollX(), c.scrollX);
    }
}

TEST_F (KeyEditorBodyTest, StavesAddedOrRemovedInTheScoreRebuildTheRows)
{
    auto& b = makeBody (1000, 600);
    // This reference stays good through the changes below because the lanes area itself remains;
    // it is the rows inside it that are replaced.
    auto& lanes = b.getTracksArea().getLanesArea();
    ASSERT_EQ (lanes.getNumTracks(), 3);

    builder.staff (4, "Bass");
    EXPECT_EQ (lanes.getNumTracks(), 4);
    EXPECT_GT (laneAt (b, 3).getHeight(), 0) << "laid out";

    noxara.score.getStaffList().removeChild (noxara.score.getStaff (2), nullptr);
    EXPECT_EQ (lanes.getNumTracks(), 3);

    // A bar gone or shortened changes the time scroll bar at once.
    EXPECT_EQ (b.calcInitialWidth (0), 16 * 160 + 120) << "the score's width read before";
    // The limit is counted in ticks, not pixels. The score's width was read just before, so a
    // total remembered from that reading would show up here as 16 * 1024 instead of 15 * 1024.
    noxara.score.getBarList().removeChild (noxara.score.getBar (16), nullptr);
    EXPECT_EQ (b.getViewportController().getScrollBar().getMaximumRangeLimit(), 15.0 * 1024.0);
    // Shortening bar 15 keeps the number of bars, so this covers a change of length alone: 14
    // whole bars and 512 ticks make 14848.
    noxara.score.setBarLength (15, 512);
    EXPECT_EQ (b.getViewportController().getScrollBar().getMaximumRangeLimit(), 14.0 * 1024.0 + 512.0);

    // Clearing the list in one call must leave no row behind and must also work for a score
    // without staves.
    noxara.score.getStaffList().removeAllChildren (nullptr);
    EXPECT_EQ (lanes.getNumTracks(), 0);
}

// The body lets go of the score, the states and the lanes when it goes: changes afterwards reach
// nothing of it (the sanitizer build sees any use of what was destroyed).
TEST_F (KeyEditorBodyTest, ADestroyedBodyHearsNothing)
{
    // The tray is hidden before the body is built, so that a request for the tempo curve at the
    // end could be laid to the later switch.
    tempoState().setShow (NoxTempoState::Show::hidden);
    auto& b = makeBody (1000, 600);
    // The grids point to one tool that belongs to the body, so the rows and that tool depend on
    // each other when the body is torn down.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (laneAt (b, i).getRollPort().getGrid().getTool(), &b.getRollGridTool());
    {
        // The driver refers to the body, and the inner scope ends it before the body is reset. The
        // move and the shift wheel make sure the body has handled input before it goes.
        GestureDriver driver (b);
        const auto grid = middleInBody (b, laneAt (b, 0).getRollPort().getGrid());
        driver.move (grid);
        driver.wheel (grid, 0.25f, GestureDriver::shift);
    }
    body.reset();

    // Each change from here is of a kind a living body answers: a new staff rebuilds rows, a
    // removed bar changes the time scroll bar, and the show switch brings up the tray.
    builder.staff (4, "Bass");
    noxara.score.getBarList().removeChild (noxara.score.getBar (16), nullptr);
    noxara.score.getOrCreateScoreMetaData().getOrCreateKeyEditorState().tree.setProperty (KeyEditorState::globalVerticalZoom, 1.5, nullptr);
    tempoState().setShow (NoxTempoState::Show::showTempo);
    // Showing the tray after the body has gone must not lead to a request for the tempo curve.
    EXPECT_EQ (noxara.tempoCurveRequests, 0);
}
} // namespace key_editor_gui_test
} // namespace
} // namespace nox
