// Editing notes in the track rows with the mouse through a real window: what each gesture
// leaves in the model and the exact request it sends at the release.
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
#include "support/GestureDriver.h"
#include "support/Pixels.h"
#include "support/TracksAreaRig.h"

#include <gtest/gtest.h>

namespace nox::roll
{
namespace
{
namespace roll_grid_tool_gui_test
{
using quill::test::GestureDriver;

// Six 4/4 bars of 1024 ticks and three MIDI staves in a 900 × 1000 tracks area: rows of 332 px
// at y 0, 333 and 666, lanes from x 100, each grid 780 px wide. Every roll is scrolled so
// that pitch 72's row is at its top (pitch 64's row starts 144 px lower). Snapping is off.
struct ToolRig : quill::test::TracksAreaRig
{
    // The default zoom makes 1 px worth 1.6 ticks, and the default scroll equals the 1024 ticks of
    // bar 1, so bar 2 starts at the lanes' left edge. Tests that place notes in bar 2 or early in
    // bar 3 rely on this to have them in view.
    explicit ToolRig (double zoomX = 0.625, int scrollX = 1024)
    {
        builder.bars (6, 4, 4);
        for (int id = 1; id <= 3; ++id)
            builder.staff (id, "Staff " + juce::String (id));
        camera.tree.setProperty (CameraState::zoomX, zoomX, nullptr);
        camera.tree.setProperty (CameraState::scrollX, scrollX, nullptr);
        snap.tree.setProperty (SnapSettings::enabled, false, nullptr);
    }

    // The driver goes before the tool, and both go while svc, timeLane and the base class's area,
    // which they were built on, still exist.
    ~ToolRig()
    {
        driver.reset();
        tool.reset();
    }

    // Needed before any gesture and before on() or at(), since the lanes, the tool and the driver
    // are set up here. Notes may be added before or after it. It fixes the area at 900 by 1000, so
    // a test that wants another size must set it again afterwards.
    void open()
    {
        tool = std::make_unique<RollGridTool> (svc, timeLane, editorState, noxara);
        area.getLanesArea().setRollGridTool (tool.get());
        area.setSize (900, 1000);
        area.syncTracksFromScore();
        layOut (1000);
        // The top row is pitch 127, so scrolling down 55 rows brings 127 - 55 = 72 to the top.
        // This has to follow the sync and the layout, which provide the lanes and their heights.
        area.forEachLane ([] (TrackLane& lane) { lane.getRollPort().setScrollDocY (55.0f * RollPort::natKeyHeightPx); });
        driver = std::make_unique<GestureDriver> (area);
    }

    // Requests name a written note by staff, bar, potNum and index instead of by position and
    // pitch. The fixed 1 and 0 are what appears as "1,0" in the expected "W,2,2,1,0," texts. Two
    // written notes in the same bar of one staff therefore share the same name in a request.
    Note written (int staffId, int barId, int pos, int pitch, int dur)
    {
        auto note = builder.note (staffId, barId, pos, pitch, dur);
        note.tree.setProperty (Note::potNum, 1, nullptr);
        note.tree.setProperty (Note::index, 0, nullptr);
        return note;
    }

    // A point on the note, `fromLeft` px right of its drawn left edge, in the area's coordinates.
    juce::Point<float> on (const Note& note, float fromLeft)
    {
        // The offset is not limited to the note's width: a negative value, or one beyond the
        // width, gives a point on the empty ground beside it. The roll note is found by comparing
        // trees, so a replacement note with equal values does not match.
        auto& trackLane = *lane (note.getStaffId());
        for (const auto& rollNote : trackLane.getRollPort().getGrid().getRollNotes())
            if (rollNote->getNote().tree == note.tree)
            {
                const auto bounds = rollNote->getViewBounds();
                return { 100.0f + bounds.getX() + fromLeft, static_cast<float> (trackLane.getY()) + bounds.getCentreY() };
            }
        // ASSERT and FAIL return without a value and cannot be used in a function that returns a
        // point, so the failure is recorded here and the origin returned.
        ADD_FAILURE() << "no roll note";
        return {};
    }

    // The middle of a pitch's row at a place, in the area's coordinates.
    juce::Point<float> at (int staffId, int barId, int pos, int pitch)
    {
        auto& trackLane = *lane (staffId);
        const auto& port = trackLane.getRollPort();
        return { 100.0f + timeLane.poserToViewX (barId, pos),
                 static_cast<float> (trackLane.getY()) + port.getKeyViewY (pitch) + port.getKeyViewHeight() / 2.0f };
    }

    // Lists everything sent since the rig was built, oldest first, so a second gesture's request
    // is at index 1. The " (limited)" suffix makes an exact comparison fail as well when a request
    // is unexpectedly marked pressure limited.
    juce::StringArray sent() const
    {
        juce::StringArray list;
        for (const auto& r : noxara.sender.requests)
            list.add (r.method + " " + r.arg["dataStr"].toString() + (r.pressureLimited ? " (limited)" : ""));
        return list;
    }

    // Writes the property the tool reacts to, so it works before open() and also in the middle of
    // a gesture.
    void setTool (const char* name) { editorState.tree.setProperty (KeyEditorState::activeTool, name, nullptr); }

    // Members are destroyed in reverse order, so svc and timeLane must stay above the tool that is
    // constructed with them.
    RollMultiLaneSvc svc { area.getLanesArea(), noxara };
    Lane timeLane { LaneContext (noxara.getScore(), camera, snap) };
    std::unique_ptr<RollGridTool> tool;
    std::unique_ptr<GestureDriver> driver;
};

TEST (RollGridToolGuiTest, AClickSendsThePlaybackOfTheSelectionAsItIs)
{
    ToolRig rig;
    auto selectedNote = rig.written (2, 2, 256, 64, 256);
    auto other = rig.written (3, 2, 256, 64, 256);
    rig.noxara.getSelectionSvc().setSelected (selectedNote, true);
    rig.open();

    // 80 px is the middle of a 160 px note, well away from both resize edges, so this is a press
    // on the body. The last two numbers sent are the playback offset from the written start and
    // the playback length: 0 and 256 here.
    rig.driver->click (rig.on (selectedNote, 80.0f));
    EXPECT_EQ (rig.sent(), juce::StringArray ("noteSound W,2,2,1,0,,0,256"));
    // A click without movement still leaves the note with its own playback values, equal to the
    // written ones, and must take it out of preview again.
    EXPECT_TRUE (static_cast<bool> (selectedNote.tree[Note::useSoundDelta]));
    EXPECT_EQ (static_cast<int> (selectedNote.tree[Note::soundDur]), 256);
    EXPECT_FALSE (static_cast<bool> (selectedNote.tree[Note::_previewMode]));

    // An unselected note becomes the only selected note of the score and is the only one sent.
    rig.driver->click (rig.on (other, 80.0f));
    EXPECT_EQ (rig.sent()[1], "noteSound W,3,2,1,0,,0,256");
    EXPECT_FALSE (static_cast<bool> (selectedNote.tree[Note::selected]));
    EXPECT_TRUE (static_cast<bool> (other.tree[Note::selected]));
}

TEST (RollGridToolGuiTest, DragsMoveAndResizeTheSelection)
{
    struct Case
    {
        const char* name;
        bool phantom;
        int pos, dur;
        float fromLeft, dx; // 1 px is 1.6 ticks
        const char* sent;
        int barId, newPos, newDur;  // a phantom's own place, or a written note's bar and playback
        const char* phantomIdf;
    };
    // Moving by 80 px is 128 ticks: 960 + 128 = 1088, which is 64 ticks into bar 3. The phantom
    // changes its bar, while the written note stays in bar 2 and sends the offset 128. A start
    // dragged by 200 px goes to tick 320, past the end at 256, and the length stops at 1. A start
    // dragged by -40 px goes from 256 to 192, and the length grows by the same 64 ticks to 320,
    // which keeps the end in place.
    const Case cases[] = {
        { "phantom moved across the bar line", true, 960, 64, 20.0f, 80.0f, "C,2,2,960,62,64,3,64,64", 3, 64, 64, "3,64,64" },
        { "written moved keeps its bar", false, 960, 64, 20.0f, 80.0f, "W,2,2,1,0,,128,64", 2, 1088, 64, "" },
        { "phantom end", true, 0, 256, 155.0f, 40.0f, "C,2,2,0,62,256,2,0,320", 2, 0, 320, "2,0,320" },
        { "phantom start past the end", true, 0, 256, 3.0f, 200.0f, "C,2,2,0,62,256,2,320,1", 2, 320, 1, "2,320,1" },
        { "written start past the end", false, 0, 256, 3.0f, 200.0f, "W,2,2,1,0,,320,1", 2, 320, 1, "" },
        { "written start left", false, 256, 256, 3.0f, -40.0f, "W,2,2,1,0,,-64,320", 2, 192, 320, "" },
    };

    for (const auto& c : cases)
    {
        ToolRig rig;
        auto note = c.phantom ? rig.builder.phantomNote (2, 2, c.pos, 62, c.dur) : rig.written (2, 2, c.pos, 62, c.dur);
        rig.open();
        const auto from = rig.on (note, c.fromLeft);
        // The pointer also ends 30 px lower, more than one 18 px row, so the unchanged pitch below
        // shows that a drag works sideways only. Passing through a halfway point proves that the
        // steps of a drag are not added up twice.
        rig.driver->drag (from, { from + juce::Point<float> (c.dx / 2.0f, 7.0f), from + juce::Point<float> (c.dx, 30.0f) });

        EXPECT_EQ (rig.sent(), juce::StringArray (juce::String ("noteSound ") + c.sent)) << c.name;
        EXPECT_EQ (note.getBarId(), c.phantom ? c.barId : 2) << c.name;
        EXPECT_EQ (note.getPitch(), 62) << c.name;
        if (c.phantom)
        {
            EXPECT_EQ (note.getPos(), c.newPos) << c.name;
            EXPECT_EQ (note.getDur(), c.newDur) << c.name;
            EXPECT_EQ (note.tree[Note::phantomIdf].toString(), c.phantomIdf) << c.name;
        }
        else
        {
            // A written note's own place and length stay as notated; only its calculated sound
            // position and length carry the edit.
            EXPECT_EQ (note.getPos(), c.pos) << c.name;
            EXPECT_EQ (note.getDur(), c.dur) << c.name;
            EXPECT_EQ (note.getCalcSoundPos(), c.newPos) << c.name;
            EXPECT_EQ (note.getCalcSoundDur(), c.newDur) << c.name;
        }
    }
}

TEST (RollGridToolGuiTest, ThePhantomPenDrawsANoteAsLongAsTheDrag)
{
    struct Case
    {
        bool snapping; // sixteenths, 64 ticks
        float dx;      // 1 px is 6.4 ticks
        const char* sent;
        const char* phantomIdf;
    };
    // 100 px is 640 ticks. With snapping, the start 160 drops to 128, and 95 px, or 608 ticks,
    // drops to 9 steps of 64, or 576. A drag to the left cannot give a negative length: it leaves
    // 6 ticks, or one whole step when snapping.
    const Case cases[] = {
        { false, 100.0f, "1,2,160,60,100,640", "2,160,640" },
        { false, -50.0f, "1,2,160,60,100,6", "2,160,6" },
        { true, 95.0f, "1,2,128,60,100,576", "2,128,576" },
        { true, -50.0f, "1,2,128,60,100,64", "2,128,64" },
    };
    for (const auto& c : cases)
    {
        ToolRig rig (0.15625, 0);
        rig.snap.tree.setProperty (SnapSettings::enabled, c.snapping, nullptr);
        rig.setTool ("Phantom");
        rig.open();
        const auto from = rig.at (1, 2, 160, 60);
        rig.driver->press (from);
        // The note is in the model from the press on, although the request waits for the release.
        // The assertion also guards the getChild (0) below.
        ASSERT_EQ (rig.noxara.getScore().getStaff (1).getChildWithName (Staff::NOTELIST).getNumChildren(), 1);
        rig.driver->dragTo (from + juce::Point<float> (c.dx, 40.0f));
        EXPECT_TRUE (rig.sent().isEmpty());
        rig.driver->release();

        // The fields are staff, bar, position, pitch, velocity and length. The pitch stays 60
        // although the drag ended 40 px lower.
        EXPECT_EQ (rig.sent(), juce::StringArray (juce::String ("commandNoteInsert ") + c.sent)) << c.dx;
        Note drawn (rig.noxara.getScore().getStaff (1).getChildWithName (Staff::NOTELIST).getChild (0));
        EXPECT_TRUE (drawn.isPhantom());
        EXPECT_EQ (static_cast<int> (drawn.tree[Note::vel]), 100);
        EXPECT_EQ (drawn.tree[Note::phantomIdf].toString(), c.phantomIdf) << c.dx;
    }
}

TEST (RollGridToolGuiTest, ErasingDeletesPhantomsAndResetsWrittenNotes)
{
    for (const bool rightButton : { false, true })
    {
        ToolRig rig;
        auto phantom = rig.builder.phantomNote (2, 2, 0, 62, 128);
        auto written = rig.written (2, 2, 384, 62, 128);
        // Makes playback start 32 ticks after the written 384, so that there is something for the
        // erase to reset.
        written.setSoundDeltaAndUseFromPos (416);
        // Same bar, position and pitch as the erased phantom but on another staff, to catch an
        // erase that reaches into other tracks.
        auto untouched = rig.builder.phantomNote (1, 2, 0, 62, 128);
        rig.open();

        // Both points are taken before the press, because on() needs the roll notes and the
        // gesture removes one of them.
        const auto from = rig.on (phantom, 40.0f);
        const auto to = rig.on (written, 40.0f);
        if (rightButton)
        {
            rig.driver->rightPress (from);
            rig.driver->dragThrough ({ (from + to) / 2.0f, to });
            rig.driver->release();
        }
        else
        {
            rig.driver->drag (from, { (from + to) / 2.0f, to }, GestureDriver::ctrl);
        }

        // One request covers the whole gesture, with entries separated by semicolons. A phantom is
        // named by position, pitch and length, a written note by potNum and index. The phantom
        // leaves the list, but the written note stays and only loses its altered playback.
        EXPECT_EQ (rig.sent(), juce::StringArray ("noteErase 2,2,C,0,62,128;2,2,W,1,0,")) << rightButton;
        EXPECT_FALSE (phantom.tree.getParent().isValid()) << rightButton;
        EXPECT_TRUE (written.tree.getParent().isValid()) << rightButton;
        EXPECT_FALSE (written.soundDiffersFromWritten()) << rightButton;
        EXPECT_TRUE (untouched.tree.getParent().isValid()) << rightButton;
    }
}

TEST (RollGridToolGuiTest, AnEraseThatMeetsNoNoteSendsNothing)
{
    ToolRig rig;
    auto selected = rig.builder.phantomNote (2, 2, 0, 62, 128);
    rig.noxara.getSelectionSvc().setSelected (selected, true);
    rig.open();

    // The path runs along pitch 70 from tick 512 to 900, while the selected note is at pitch 62
    // and ends at 128. Being selected alone must not get a note erased.
    rig.driver->drag (rig.at (2, 2, 512, 70), { rig.at (2, 2, 900, 70) }, GestureDriver::ctrl);
    EXPECT_TRUE (rig.sent().isEmpty());
    EXPECT_TRUE (selected.tree.getParent().isValid());
    EXPECT_FALSE (static_cast<bool> (selected.tree[Note::deleteRequested]));

    // The same gesture ending on the note erases the whole selection.
    auto other = rig.builder.phantomNote (2, 3, 0, 62, 128);
    rig.driver->drag (rig.at (2, 2, 512, 70), { rig.on (other, 20.0f) }, GestureDriver::ctrl);
    EXPECT_EQ (rig.sent(), juce::StringArray ("noteErase 2,2,C,0,62,128;2,3,C,0,62,128"));
    EXPECT_FALSE (selected.tree.getParent().isValid());
}

TEST (RollGridToolGuiTest, APhantomPressOutsideTheKeysDrawsNothing)
{
    ToolRig rig (0.15625, 0);
    // Rows of 1.8 px: the 128 keys end at y 230 of the 332-px grid.
    rig.editorState.tree.setProperty (KeyEditorState::globalVerticalZoom, 0.1, nullptr);
    rig.setTool ("Phantom");
    rig.open();

    // 128 rows of 1.8 px end at 230.4, so 231 is just below the last key, and 229 further down is
    // still inside the row of pitch 0.
    for (const float y : { 300.0f, 231.0f })
    {
        rig.driver->drag ({ 200.0f, y }, { { 260.0f, y } });
        EXPECT_EQ (rig.noxara.getScore().getStaff (1).getChildWithName (Staff::NOTELIST).getNumChildren(), 0) << y;
    }
    EXPECT_TRUE (rig.sent().isEmpty());

    rig.driver->drag ({ 200.0f, 229.0f }, { { 260.0f, 229.0f } });
    ASSERT_EQ (rig.sent().size(), 1);
    // x 200 is 100 px into the lane, or 640 ticks at this zoom. The length is left open because
    // only the place and the pitch matter here.
    EXPECT_TRUE (rig.sent()[0].startsWith ("commandNoteInsert 1,1,640,0,100,")) << rig.sent()[0];
}

TEST (RollGridToolGuiTest, ABandSelectsAcrossTracksAndEndsWhenThePenIsChosen)
{
    ToolRig rig;
    auto low1 = rig.written (1, 2, 256, 58, 256);
    auto high2 = rig.written (2, 2, 256, 70, 256);
    auto third = rig.written (3, 2, 256, 64, 256);
    rig.noxara.getSelectionSvc().setSelected (third, true);
    rig.open();

    // The band starts 10 px left of the note on staff 1 and ends 40 px past the 160 px note on
    // staff 2. The note on staff 3 lies outside it and loses its selection, since no modifier is
    // held.
    const auto from = rig.on (low1, 0.0f) - juce::Point<float> (10.0f, 0.0f);
    const auto to = rig.on (high2, 200.0f);
    rig.driver->drag (from, { to });
    EXPECT_TRUE (static_cast<bool> (low1.tree[Note::selected]));
    EXPECT_TRUE (static_cast<bool> (high2.tree[Note::selected]));
    EXPECT_FALSE (static_cast<bool> (third.tree[Note::selected]));
    EXPECT_TRUE (rig.sent().isEmpty());
    EXPECT_FALSE (rig.tool->isRubberBandActive());

    // Shift keeps what is selected.
    rig.driver->drag (rig.on (third, 0.0f) - juce::Point<float> (10.0f, 5.0f), { rig.on (third, 30.0f) + juce::Point<float> (0.0f, 5.0f) },
                      GestureDriver::shift);
    EXPECT_TRUE (static_cast<bool> (low1.tree[Note::selected]));
    EXPECT_TRUE (static_cast<bool> (third.tree[Note::selected]));

    // With the button still down, choosing the pen must drop the band and withdraw the tool as
    // hints painter at once. The later release then has nothing to finish, and choosing the
    // pointer registers the painter again.
    rig.driver->press (from);
    rig.driver->dragTo (to);
    ASSERT_TRUE (rig.tool->isRubberBandActive());
    EXPECT_EQ (rig.area.getLanesArea().getHintsPainter(), rig.tool.get());
    rig.setTool ("Phantom");
    EXPECT_FALSE (rig.tool->isRubberBandActive());
    EXPECT_EQ (rig.area.getLanesArea().getHintsPainter(), nullptr);
    rig.driver->release();
    EXPECT_TRUE (rig.sent().isEmpty());
    rig.setTool ("Pointer");
    EXPECT_EQ (rig.area.getLanesArea().getHintsPainter(), rig.tool.get());
}

TEST (RollGridToolGuiTest, AGestureWhoseLaneOrNoteIsGoneEndsWithoutARequest)
{
    {
        ToolRig rig;
        auto note = rig.builder.phantomNote (2, 2, 256, 62, 256);
        rig.open();
        const auto from = rig.on (note, 80.0f);
        rig.driver->press (from);
        rig.driver->dragTo (from + juce::Point<float> (40.0f, 0.0f));
        // Removing the staff alone leaves its lane in place until the sync, which takes away the
        // grid that received the press.
        rig.noxara.getScore().getStaffList().removeChild (rig.noxara.getScore().getStaff (2), nullptr);
        rig.area.syncTracksFromScore();
        rig.driver->dragTo (from + juce::Point<float> (80.0f, 0.0f));
        rig.driver->release();
        // The grid that took the press is gone and hears no more; the next press starts afresh.
        rig.driver->click (rig.at (1, 2, 0, 70));
        EXPECT_TRUE (rig.sent().isEmpty());
        EXPECT_FALSE (rig.tool->isGestureActive());
    }
    // A refresh that replaces the staff's notes takes the pressed roll note away, before
    // another drag event or right before the release; either way the other note dragged with
    // it is no longer in preview, so a later drag leaves it be.
    for (const bool dragAfterRefresh : { true, false })
    {
        SCOPED_TRACE (dragAfterRefresh ? "drag after the refresh" : "release right after the refresh");
        ToolRig rig;
        auto note = rig.builder.phantomNote (2, 2, 256, 62, 256);
        auto alsoSelected = rig.written (1, 2, 256, 62, 256);
        auto later = rig.written (3, 2, 256, 62, 256);
        // Selecting both makes the second note follow the drag from another staff, whose roll note
        // survives the refresh.
        for (const auto& selected : { note, alsoSelected })
            rig.noxara.getSelectionSvc().setSelected (selected, true);
        rig.open();
        const auto from = rig.on (note, 80.0f);
        rig.driver->press (from);
        rig.driver->dragTo (from + juce::Point<float> (20.0f, 0.0f));
        auto notes = rig.noxara.getScore().getStaff (2).getChildWithName (Staff::NOTELIST);
        notes.removeAllChildren (nullptr);
        // Equal values but a new tree: the pressed note counts as gone even though the staff looks
        // the same as before.
        rig.builder.phantomNote (2, 2, 256, 62, 256);
        if (dragAfterRefresh)
            rig.driver->dragTo (from + juce::Point<float> (40.0f, 0.0f));
        rig.driver->release();
        EXPECT_TRUE (rig.sent().isEmpty());
        EXPECT_FALSE (rig.tool->isGestureActive());
        EXPECT_FALSE (static_cast<bool> (alsoSelected.tree[Note::_previewMode]));

        // If the other note were still in preview, this gesture could write its dragged position
        // into the model or add it to the request.
        rig.driver->click (rig.on (later, 80.0f));
        EXPECT_EQ (rig.sent(), juce::StringArray ("noteSound W,3,2,1,0,,0,256"));
        EXPECT_FALSE (alsoSelected.soundDiffersFromWritten());
    }
}

TEST (RollGridToolGuiTest, TheCursorFollowsWhatIsUnderThePointer)
{
    ToolRig rig;
    auto note = rig.written (2, 2, 256, 64, 256); // 160 px wide
    rig.open();
    struct Case
    {
        float fromLeft;
        cursors::Type cursor;
    };
    // The outer 10 px at each end resize, so 5 and 155 fall on the edges of the 160 px note, and
    // 200 is 40 px past its end.
    const Case cases[] = { { 5.0f, cursors::leftResize }, { 80.0f, cursors::normal }, { 155.0f, cursors::rightResize },
                           { 200.0f, cursors::lasso } };
    for (const auto& c : cases)
    {
        rig.driver->move (rig.on (note, c.fromLeft));
        EXPECT_EQ (rig.tool->getCursor(), c.cursor) << c.fromLeft;
    }
    rig.driver->move (rig.on (note, 80.0f));
    // The pointer does not move between these checks, so the cursor has to be worked out anew when
    // the active tool changes.
    rig.setTool ("Phantom");
    EXPECT_EQ (rig.tool->getCursor(), cursors::phantom);
    rig.setTool ("Pointer");
    EXPECT_EQ (rig.tool->getCursor(), cursors::normal);
    // The press is on empty ground; holding Ctrl is enough for the eraser, without a note under
    // the pointer.
    rig.driver->press (rig.on (note, 200.0f), GestureDriver::ctrl);
    EXPECT_EQ (rig.tool->getCursor(), cursors::eraser);
    rig.driver->release();
}

TEST (RollGridToolGuiTest, Screenshot)
{
    ToolRig rig;
    rig.area.setSize (900, 500);
    rig.written (1, 2, 256, 67, 256);
    rig.written (1, 2, 768, 69, 256);
    auto dragged = rig.builder.phantomNote (2, 2, 512, 70, 256);
    rig.written (2, 3, 0, 66, 512);
    rig.written (3, 2, 0, 68, 384);
    rig.open();
    // open() has just laid everything out for a height of 1000, so the smaller size is applied
    // again.
    rig.area.setSize (900, 500);
    rig.layOut (500);

    // A note mid-drag, then a band across the first two tracks while it is held.
    dragged.tree.setProperty (Note::selected, true, nullptr);
    // The preview is set on the note directly because the driver's mouse is needed for the band.
    // The note is shown at 704 instead of 512, which is 120 px further right.
    dragged.beginPreview();
    dragged.updatePreview (2, 704, 256);
    // x 200 is 160 ticks into bar 2, before the first note at 256, so the press meets empty ground
    // and starts a band.
    rig.driver->press ({ 200.0f, 60.0f });
    rig.driver->dragTo ({ 560.0f, 200.0f });

    // Painted before the release, because the band is only there while the button is held.
    const auto image = quill::test::paintComponent (rig.area, juce::Colours::black);
    quill::test::saveArtifact (image, "tracks-area-band");
    // The band's outline at its left edge inside the first track.
    EXPECT_EQ (quill::test::argbAt (image, 200, 100), RollGridTool::bandOutlineColour);
    rig.driver->release();
}
} // namespace roll_grid_tool_gui_test
} // namespace
} // namespace nox::roll
