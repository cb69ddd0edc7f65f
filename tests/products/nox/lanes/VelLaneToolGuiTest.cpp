// Drawing and resetting velocities through a real window: the notes' values and the exact
// "noteVel" text each gesture sends.
#include "products/nox/lanes/VelCon.h"
#include "products/nox/lanes/VelLane.h"
#include "products/nox/lanes/VelLaneTool.h"
#include "support/FakeNoxara.h"
#include "support/GestureDriver.h"
#include "support/ScoreBuilder.h"

#include <gtest/gtest.h>

namespace nox::ve
{
namespace
{
namespace vel_lane_tool_gui_test
{
using quill::test::GestureDriver;

// Four 4/4 bars at 0.25 px per tick (bar b starts at x = 256 (b - 1)), staff 1, a container
// 1024 × 127 so that a row y means velocity 127 - y. Three sticks: a written note at x 16, a
// phantom note at x 128, a written note at x 272.
struct StrokeRig
{
    // Builds the notes before the container, so the lane opens on a score that already holds its
    // three sticks. The potNum and index values set here come back as the fourth and fifth fields
    // of the sent records: the last note's 5 and 1 give "1,2,W,5,1".
    StrokeRig()
    {
        quill::test::ScoreBuilder builder (noxara.getScore());
        builder.bars (4, 4, 4);
        builder.staff (1, "Violin");
        first = builder.note (1, 1, 64, 60, 256);
        first.tree.setProperty (Note::potNum, 2, nullptr);
        phantom = builder.phantomNote (1, 1, 512, 64, 256);
        // The untouched phantom note keeps this 100, so a case that expects 100 for it shows that
        // a stroke or a reset left its velocity alone.
        phantom.tree.setProperty (Note::vel, 100, nullptr);
        last = builder.note (1, 2, 64, 67, 256);
        last.tree.setProperty (Note::potNum, 5, nullptr);
        last.tree.setProperty (Note::index, 1, nullptr);

        // A bar of 1024 ticks takes 256 px at this zoom, so the four bars exactly fill the
        // container's width of 1024.
        camera.tree.setProperty (CameraState::zoomX, 0.25, nullptr);
        velCon = std::make_unique<VelCon> (Staff (noxara.getScore().getStaff (1)), noxara,
                                           LaneContext (noxara.getScore(), camera, snap));
        velCon->setSize (1024, 127);
    }

    // Turns a stick's x and a velocity into a mouse point. The 4 px shift puts the pointer inside
    // the stick instead of on its left edge: at (16, 100) is the point (20, 27), close to the
    // stick's middle at x 21.
    static juce::Point<float> at (float x, int value) { return { x + 4.0f, 127.0f - (float) value }; }

    // Joins method and data with one space, in the order of the requests. A request with empty
    // data therefore reads "noteVel " with the space at its end, which the expected texts must
    // keep.
    juce::StringArray sent() const
    {
        juce::StringArray list;
        for (const auto& r : noxara.sender.requests)
            list.add (r.method + " " + r.arg["dataStr"].toString());
        return list;
    }

    VelLane& lane() { return velCon->getLane(); }
    VelLaneTool& tool() { return velCon->getTool(); }

    // The container is built from the score, camera and snap settings, so it is declared after
    // them and destroyed before them.
    quill::test::FakeNoxara noxara;
    CameraState camera { juce::ValueTree (CameraState::CAMERA_STATE) };
    SnapSettings snap { juce::ValueTree (SnapSettings::SNAP_SETTINGS) };
    // Placeholders until the constructor body assigns the builder's notes.
    Note first { {} }, phantom { {} }, last { {} };
    std::unique_ptr<VelCon> velCon;
};
} // namespace vel_lane_tool_gui_test
} // namespace

using namespace vel_lane_tool_gui_test;

// Runs each stroke on a new rig and compares one request text and three velocities. Records follow
// the order in which the stroke meets the sticks, not score order. A drawn written note is sent
// with T and its value, a reset one with F and -1. A phantom note is sent with F either way, and a
// reset repeats the velocity it already had.
TEST (VelLaneToolGuiTest, StrokesSendOneRecordPerTouchedNote)
{
    struct Case
    {
        const char* what;
        // The first point is the press, so the list must not be empty; further points are drags,
        // and a single point is a plain click.
        std::vector<juce::Point<float>> points;
        int keys;
        bool rightButton;
        std::vector<int> values; // soundVel of the first, vel of the phantom, soundVel of the last
        const char* sent;
    };
    const auto at = StrokeRig::at;
    // In a record, a written note is named by potNum and index, a phantom note by position, pitch
    // and length, as in "C,512,64,256". The interpolated heights are rounded: y 32.67 gives 127 -
    // 32.67 = 94.33, stored as 94, and y 117.09 gives 9.91, stored as 10.
    const Case cases[] = {
        { "right to left across three sticks: stroke order", { at (272, 80), at (128, 60), at (16, 100) }, GestureDriver::none,
          false, { 100, 60, 80 }, "noteVel 1,2,W,5,1,,T,80;1,1,C,512,64,256,F,60;1,1,W,2,0,,T,100" },
        { "a note crossed twice keeps the later value and is listed once", { at (16, 100), at (128, 60), at (16, 30) },
          GestureDriver::none, false, { 30, 60, 0 }, "noteVel 1,1,W,2,0,,T,30;1,1,C,512,64,256,F,60" },
        { "between sticks nothing changes", { at (40, 90), at (100, 10) }, GestureDriver::none, false, { 0, 100, 0 }, "noteVel " },
        // The line from (4, 27) to (304, 127) stands at y 32.67, 70 and 118 over the middles
        // of the sticks (x 21, 133 and 277).
        { "a quick stroke sets every stick it passes between two mouse points", { at (0, 100), at (300, 0) },
          GestureDriver::none, false, { 94, 57, 9 }, "noteVel 1,1,W,2,0,,T,94;1,1,C,512,64,256,F,57;1,2,W,5,1,,T,9" },
        // Back from (304, 126): over the sticks the line stands at y 117.09, 69.57 and 32.61.
        { "a quick stroke back, in its own order", { at (300, 1), at (0, 100) }, GestureDriver::none, false,
          { 94, 57, 10 }, "noteVel 1,2,W,5,1,,T,10;1,1,C,512,64,256,F,57;1,1,W,2,0,,T,94" },
        { "a quick reset passes the phantom note by", { at (0, 50), at (300, 50) }, GestureDriver::none, true,
          { -1, 100, -1 }, "noteVel 1,1,W,2,0,,F,-1;1,1,C,512,64,256,F,100;1,2,W,5,1,,F,-1" },
        { "a press on the empty lane still sends, with no record", { at (700, 50) }, GestureDriver::none, false,
          { 0, 100, 0 }, "noteVel " },
        { "Ctrl with the left button resets a written note", { at (16, 100) }, GestureDriver::ctrl, false,
          { -1, 100, 0 }, "noteVel 1,1,W,2,0,,F,-1" },
        { "the right button resets too; a phantom note keeps its velocity", { at (128, 20), at (272, 20) },
          GestureDriver::none, true, { 0, 100, -1 }, "noteVel 1,1,C,512,64,256,F,100;1,2,W,5,1,,F,-1" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // A new rig for each case keeps velocities and recorded requests from carrying over into
        // the next one.
        StrokeRig rig;
        GestureDriver driver (*rig.velCon);
        if (c.rightButton)
            driver.rightPress (c.points[0], c.keys);
        else
            driver.press (c.points[0], c.keys);
        for (size_t i = 1; i < c.points.size(); ++i)
            driver.dragTo (c.points[i]);
        driver.release();

        // Comparing with a one-element list also checks that the gesture sent exactly one request,
        // however many notes it touched.
        EXPECT_EQ (rig.sent(), juce::StringArray (c.sent));
        EXPECT_EQ ((int) rig.first.tree[Note::soundVel], c.values[0]);
        EXPECT_EQ ((int) rig.phantom.tree[Note::vel], c.values[1]);
        EXPECT_EQ ((int) rig.last.tree[Note::soundVel], c.values[2]);
        EXPECT_TRUE (rig.tool().getTouchedNotes().empty()) << "the list is cleared once sent";
    }
}

// Covers notes that share one stick position: a selected chord note takes the stroke alone, and
// without a selection the three change together in a single request.
TEST (VelLaneToolGuiTest, InAChordWithOneSelectedNoteOnlyThatOneChanges)
{
    StrokeRig rig;
    quill::test::ScoreBuilder builder (rig.noxara.getScore());
    std::vector<Note> chord;
    for (int pitch : { 48, 52, 55 })
    {
        chord.push_back (builder.note (1, 3, 0, pitch, 256)); // x 512
        chord.back().tree.setProperty (Note::potNum, 1, nullptr);
        // The size is read after the push, so the notes get the indices 0, 1 and 2 that tell their
        // records apart.
        chord.back().tree.setProperty (Note::index, (int) chord.size() - 1, nullptr);
    }
    chord[1].tree.setProperty (Note::selected, true, nullptr);

    GestureDriver driver (*rig.velCon);
    driver.click (StrokeRig::at (512, 70));
    EXPECT_EQ (rig.sent(), juce::StringArray ("noteVel 1,3,W,1,1,,T,70"));
    // Checks that the property is absent, not merely false: the unselected notes were not written
    // to at all.
    EXPECT_FALSE (chord[0].tree.hasProperty (Note::useSoundVel));
    EXPECT_FALSE (chord[2].tree.hasProperty (Note::useSoundVel));

    // Unselected, the whole chord changes, in note-list order.
    chord[1].tree.setProperty (Note::selected, false, nullptr);
    // The rig keeps earlier requests, so this second click is found at index 1.
    driver.click (StrokeRig::at (512, 40));
    EXPECT_EQ (rig.sent()[1], "noteVel 1,3,W,1,0,,T,40;1,3,W,1,1,,T,40;1,3,W,1,2,,T,40");
}

TEST (VelLaneToolGuiTest, TheTagShowsTheDrawnValueAtTheNotesWrittenPlace)
{
    StrokeRig rig;
    // Sounding 256 ticks late: its stick stands at x 80, its written place is 1:64.
    rig.first.tree.setProperty (Note::soundDelta, 256, nullptr);
    rig.first.tree.setProperty (Note::useSoundDelta, true, nullptr);
    GestureDriver driver (*rig.velCon);

    // The stick is hit where the note sounds, (64 + 256) * 0.25 = 80, while the tag is expected at
    // the written position 64 and not at 320.
    driver.press (StrokeRig::at (80, 90));
    auto& tag = rig.lane().getTag();
    EXPECT_TRUE (tag.isVisible());
    EXPECT_EQ (tag.getPoser(), Poser (1, 64));
    EXPECT_EQ (tag.getLabel(), "90");
    // The phantom stick stands at 512 * 0.25 = 128; the same tag moves on to the note reached
    // last.
    driver.dragTo (StrokeRig::at (128, 45));
    EXPECT_EQ (tag.getPoser(), Poser (1, 512));
    EXPECT_EQ (tag.getLabel(), "45");
    driver.release();
    EXPECT_TRUE (tag.isVisible()) << "the tag stays until a reset hides it";

    // A reset hides the tag even over a phantom note, whose velocity a reset does not change.
    driver.click (StrokeRig::at (128, 45), GestureDriver::ctrl);
    EXPECT_FALSE (tag.isVisible());
}

// The steps share one tool, and each starts from the mode the step before left behind, so their
// order matters. Moving onto the empty lane ends draw mode but not reset mode.
TEST (VelLaneToolGuiTest, HoverSetsTheCrayonAndAResetKeepsTheEraser)
{
    StrokeRig rig;
    GestureDriver driver (*rig.velCon);
    const auto check = [&rig] (int mode, cursors::Type cursor, const char* when) {
        EXPECT_EQ (rig.tool().getMode(), mode) << when;
        EXPECT_EQ (rig.tool().getCursor(), cursor) << when;
    };

    check (VelLaneTool::modeNone, cursors::normal, "at first");
    driver.move (StrokeRig::at (16, 50));
    check (VelLaneTool::modeDraw, cursors::crayon, "over a stick");
    driver.move (StrokeRig::at (600, 50));
    check (VelLaneTool::modeNone, cursors::normal, "over the empty lane");

    driver.click (StrokeRig::at (16, 50), GestureDriver::ctrl);
    check (VelLaneTool::modeReset, cursors::eraser, "after a reset");
    driver.move (StrokeRig::at (600, 50));
    check (VelLaneTool::modeReset, cursors::eraser, "a reset outlives its gesture");
    driver.move (StrokeRig::at (128, 50));
    check (VelLaneTool::modeDraw, cursors::crayon, "until the mouse passes a stick");
}
} // namespace nox::ve
