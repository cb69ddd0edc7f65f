// Track rows: heights from the staves' height modes, scrolling, and the columns kept in step
// with the staff list by staff id.
#include "products/nox/core/TrackStyleSvc.h"
#include "products/nox/editor/TrackHeader.h"
#include "products/nox/editor/TrackLane.h"
#include "products/nox/editor/TracksArea.h"
#include "products/nox/editor/lanekit/Tool.h"
#include "products/nox/lanes/RollGrid.h"
#include "products/nox/lanes/RollPort.h"
#include "products/nox/model/HeightMode.h"
#include "products/nox/model/StaffMetaData.h"
#include "support/TracksAreaRig.h"

#include <gtest/gtest.h>

namespace nox
{
namespace
{
namespace tracks_area_test
{
struct AreaRig : quill::test::TracksAreaRig
{
    AreaRig() { builder.bars (4, 4, 4); }

    Staff staff (int id, StaffType::Value type = StaffType::midi)
    {
        return builder.staff (id, "S" + juce::String (id), type);
    }

    // Gives a staff the fixed height mode. Without a height only the mode is stored, which leaves
    // the area to fall back on its own height, 120 in the cases below.
    void fixed (int id, std::optional<int> height)
    {
        auto meta = builder.metaData (id);
        if (height.has_value())
            meta.tree.setProperty (StaffMetaData::keyEditorFixedHeight, *height, nullptr);
        meta.tree.setProperty (StaffMetaData::keyEditorHeightMode, HeightMode (HeightMode::fixed).toString(), nullptr);
    }

    juce::ValueTree staffList() { return noxara.getScore().getStaffList(); }

    // Ids are read from each lane's own staff, so comparing them with the expected list checks
    // both the order of the lanes and which staff each one holds.
    std::vector<int> laneIds()
    {
        std::vector<int> ids;
        area.forEachLane ([&ids] (TrackLane& lane) { ids.push_back (lane.getStaff().getId()); });
        return ids;
    }

    // Raw pointers, used to tell whether a sync kept a lane or built a new one. They dangle once a
    // sync removes the staff, so after that they may be compared but not followed.
    std::vector<TrackLane*> lanes()
    {
        std::vector<TrackLane*> all;
        area.forEachLane ([&all] (TrackLane& lane) { all.push_back (&lane); });
        return all;
    }

    std::vector<TrackHeader*> headers()
    {
        std::vector<TrackHeader*> all;
        for (int i = 0; i < area.getHeadersArea().getNumHeaders(); ++i)
            all.push_back (area.getHeadersArea().getHeader (i));
        return all;
    }
};

// y is the row's place in the scrolled content, top inset included; viewY is y less the offset in
// force. At offset 163 the row at 121 has viewY -42.
struct Row
{
    int y, viewY, height;
};

TEST (TracksAreaTest, RowsScrollingAndTheScrollBar)
{
    struct Case
    {
        const char* name;
        int autoStaves;
        // An empty entry is a staff in fixed mode with no height stored, which is not the same as
        // a staff in automatic mode.
        std::vector<std::optional<int>> fixedStaves; // fixed height modes, the height when stored
        int viewHeight;
        int topInset;
        // The offset before the layout, possibly out of range; the offset field below is what the
        // layout leaves after limiting it to 0..maxScrollY.
        int storedOffset;
        std::vector<Row> rows;
        // The content is the inset plus each row and 1 px after it, the last row included.
        // maxScrollY is what exceeds the view, never below 0: three rows of 120 make 363, and 363
        // - 200 = 163.
        int contentHeight, maxScrollY, offset;
        bool scrollBarShown;
    };
    // Automatic staves share the view less the inset, the gaps and the fixed rows: (1000 - 3) / 3
    // = 332.33 gives 332. Each share is rounded on its own, so the rows can outgrow the view:
    // (1001 - 3) / 3 = 332.67 gives 333, and 3 * 334 = 1002 needs 1 px of scrolling. Halves go to
    // the even number. A share below 120 is raised to it, as 65.67 is in a view of 200.
    const Case cases[] = {
        { "three fit at 1000", 3, {}, 1000, 0, 0, { { 0, 0, 332 }, { 333, 333, 332 }, { 666, 666, 332 } }, 999, 0, 0, false },
        { "three at 200 raised to the minimum", 3, {}, 200, 0, 500,
          { { 0, -163, 120 }, { 121, -42, 120 }, { 242, 79, 120 } }, 363, 163, 163, true },
        { "three at 1001 round up and overflow", 3, {}, 1001, 0, 0,
          { { 0, 0, 333 }, { 334, 334, 333 }, { 668, 668, 333 } }, 1002, 1, 0, true },
        { "a share of 150.5 gives 150", 2, {}, 303, 0, 0, { { 0, 0, 150 }, { 151, 151, 150 } }, 302, 0, 0, false },
        { "a share of 151.5 gives 152", 2, {}, 305, 0, 0, { { 0, 0, 152 }, { 153, 153, 152 } }, 306, 1, 0, true },
        // The fixed staff comes first; (1000 - 120 - 3) / 2 = 438.5 goes to the even 438.
        { "a fixed 90 takes 120 before the share", 2, { 90 }, 1000, 0, 0,
          { { 0, 0, 120 }, { 121, 121, 438 }, { 560, 560, 438 } }, 999, 0, 0, false },
        { "a fixed staff without height", 0, { std::nullopt }, 1000, 0, 0, { { 0, 0, 120 } }, 121, 0, 0, false },
        { "all fixed ignore a tall view", 0, { 150, 200 }, 5000, 0, 0, { { 0, 0, 150 }, { 151, 151, 200 } }, 352, 0, 0, false },
        { "all fixed in a short view", 0, { 150, 200 }, 100, 0, 30,
          { { 0, -30, 150 }, { 151, 121, 200 } }, 352, 252, 30, true },
        // The tray's inset leaves 950: (950 - 3) / 3 = 315.67.
        { "below the tray", 3, {}, 1000, 50, 0,
          { { 50, 50, 316 }, { 367, 367, 316 }, { 684, 684, 316 } }, 1001, 1, 0, true },
        { "a negative stored offset", 3, {}, 200, 0, -20,
          { { 0, 0, 120 }, { 121, 121, 120 }, { 242, 242, 120 } }, 363, 163, 0, true },
    };

    for (const auto& c : cases)
    {
        AreaRig rig;
        int id = 1;
        // Fixed staves are added before the automatic ones, so the expected rows list them first.
        // Ids run on through both loops, which keeps them unique.
        for (const auto& height : c.fixedStaves)
        {
            rig.staff (id);
            rig.fixed (id++, height);
        }
        for (int i = 0; i < c.autoStaves; ++i)
            rig.staff (id++);
        rig.area.setSize (500, c.viewHeight);
        rig.area.syncTracksFromScore();
        rig.offset = c.storedOffset;
        // Starts in the opposite state, so the check on visibility passes only if the layout
        // itself sets it, both when showing and when hiding.
        rig.scrollBar.setVisible (! c.scrollBarShown);
        rig.layOut (c.viewHeight, c.topInset);

        const auto& layout = rig.area.getLayout();
        ASSERT_EQ (layout.rows.size(), c.rows.size()) << c.name;
        for (size_t i = 0; i < c.rows.size(); ++i)
        {
            EXPECT_EQ (layout.rows[i].y, c.rows[i].y) << c.name << " row " << i;
            EXPECT_EQ (layout.rows[i].viewY, c.rows[i].viewY) << c.name << " row " << i;
            EXPECT_EQ (layout.rows[i].height, c.rows[i].height) << c.name << " row " << i;
            // The columns must follow the layout: the 500 px area gives 100 to the headers and 400
            // to the lanes, and both place a row at viewY, not y.
            EXPECT_EQ (rig.lanes()[i]->getBounds(), juce::Rectangle<int> (0, c.rows[i].viewY, 400, c.rows[i].height))
                << c.name << " row " << i;
            EXPECT_EQ (rig.headers()[i]->getBounds(), juce::Rectangle<int> (0, c.rows[i].viewY, 100, c.rows[i].height))
                << c.name << " row " << i;
        }
        EXPECT_EQ (layout.contentHeight, c.contentHeight) << c.name;
        EXPECT_EQ (layout.maxScrollY, c.maxScrollY) << c.name;
        EXPECT_EQ (layout.scrollNeeded, c.scrollBarShown) << c.name;
        EXPECT_EQ (rig.offset, c.offset) << c.name;
        EXPECT_EQ (rig.scrollBar.isVisible(), c.scrollBarShown) << c.name;
        if (c.scrollBarShown)
        {
            EXPECT_EQ (rig.scrollBar.getRangeLimit(), juce::Range<double> (0.0, c.contentHeight)) << c.name;
            // The thumb spans the full view height, inset included: in the case with offset 163 it
            // runs from 163 to 363 and ends exactly at the content's end.
            EXPECT_EQ (rig.scrollBar.getCurrentRange(), juce::Range<double> (c.offset, c.offset + c.viewHeight)) << c.name;
            EXPECT_EQ (rig.scrollBar.getSingleStepSize(), 40.0) << c.name;
        }
    }
}

TEST (TracksAreaTest, NoStavesAndALargerViewHideTheScrollBar)
{
    AreaRig empty;
    empty.area.syncTracksFromScore();
    // A leftover offset and a visible bar, as after the last staff was removed; the layout must
    // clear both even with no rows to place.
    empty.offset = 70;
    empty.scrollBar.setVisible (true);
    empty.layOut (200);
    EXPECT_EQ (empty.offset, 0);
    EXPECT_FALSE (empty.scrollBar.isVisible());
    EXPECT_TRUE (empty.area.getLayout().rows.empty());
    EXPECT_TRUE (empty.area.resolveTrackHeights (500).empty());

    AreaRig rig;
    for (int id = 1; id <= 3; ++id)
        rig.staff (id);
    rig.area.setSize (500, 200);
    rig.area.syncTracksFromScore();
    rig.offset = 100;
    // With the inset the content is 30 + 3 * 121 = 393, so the offset may go up to 193 and the
    // stored 100 stays.
    rig.layOut (200, 30);
    ASSERT_TRUE (rig.scrollBar.isVisible());
    EXPECT_EQ (rig.offset, 100);
    EXPECT_EQ (rig.lanes()[0]->getY(), 30 - 100);

    rig.area.setSize (500, 1000);
    // In the larger view the share is (970 - 3) / 3 = 322.33, so 322, and 30 + 3 * 323 = 999 fits.
    // Nothing is left to scroll, and an offset kept at 100 would hide the first rows.
    rig.layOut (1000, 30);
    EXPECT_FALSE (rig.scrollBar.isVisible());
    EXPECT_EQ (rig.offset, 0);
    EXPECT_EQ (rig.lanes()[0]->getY(), 30);
    EXPECT_EQ (rig.headers()[0]->getY(), 30);
}

TEST (TracksAreaTest, ColumnsSplitAtTheHeaderWidth)
{
    AreaRig rig;
    rig.area.setSize (700, 300);
    EXPECT_EQ (rig.area.getHeadersArea().getBounds(), juce::Rectangle<int> (0, 0, 100, 300));
    EXPECT_EQ (rig.area.getLanesArea().getBounds(), juce::Rectangle<int> (100, 0, 600, 300));
    // Narrower than the header column: the headers take all 60 px and the lanes get 0, not a
    // negative width.
    rig.area.setSize (60, 300);
    EXPECT_EQ (rig.area.getHeadersArea().getBounds(), juce::Rectangle<int> (0, 0, 60, 300));
    EXPECT_EQ (rig.area.getLanesArea().getWidth(), 0);
}

TEST (TracksAreaTest, SyncKeepsTracksByStaffId)
{
    AreaRig rig;
    for (int id = 1; id <= 3; ++id)
        rig.staff (id);
    int added = 0;
    rig.area.onTrackLaneAdded = [&added] (TrackLane&) { ++added; };
    rig.area.syncTracksFromScore();
    ASSERT_EQ (added, 3);
    const auto before = rig.lanes();
    const auto headersBefore = rig.headers();
    // State a rebuilt lane would lose.
    rig.noxara.getScore().getStaff (3).setProperty (Staff::pianoRollScrollY, 300.0f, nullptr);
    // Read back from the port, not assumed to be 300, so the later comparison asks only whether
    // the lane kept its state.
    const auto scrollOf3 = before[2]->getRollPort().getScrollDocY();
    // Safe pointers become null when the component is deleted, so the removed track's deletion can
    // be checked without touching freed memory.
    juce::Component::SafePointer<TrackLane> removedLane (before[1]);
    juce::Component::SafePointer<TrackHeader> removedHeader (headersBefore[1]);

    auto staffList = rig.staffList();
    staffList.removeChild (rig.noxara.getScore().getStaff (2), nullptr);
    rig.area.syncTracksFromScore();
    EXPECT_EQ (rig.laneIds(), (std::vector<int> { 1, 3 }));
    // Equal addresses show that the remaining lanes were kept, not rebuilt with the same ids.
    EXPECT_EQ (rig.lanes(), (std::vector<TrackLane*> { before[0], before[2] }));
    EXPECT_EQ (rig.headers(), (std::vector<TrackHeader*> { headersBefore[0], headersBefore[2] }));
    EXPECT_EQ (removedLane.getComponent(), nullptr);
    EXPECT_EQ (removedHeader.getComponent(), nullptr);
    EXPECT_EQ (before[2]->getRollPort().getScrollDocY(), scrollOf3);
    // A removed track must leave no component behind in either column.
    EXPECT_EQ (rig.area.getLanesArea().getNumChildComponents(), 2);
    EXPECT_EQ (rig.area.getHeadersArea().getNumChildComponents(), 2);

    // Reorder: staff 3 moves to the front; a new staff 4 gets the only new track.
    staffList.moveChild (1, 0, nullptr);
    rig.staff (4);
    rig.area.syncTracksFromScore();
    EXPECT_EQ (rig.laneIds(), (std::vector<int> { 3, 1, 4 }));
    EXPECT_EQ (rig.lanes()[0], before[2]);
    EXPECT_EQ (rig.lanes()[1], before[0]);
    // Three from the first sync and one for staff 4: moving a track must not report it as added.
    EXPECT_EQ (added, 4);
    for (auto* header : rig.headers())
    {
        // Each header points to a lane, so reordering has to keep the pairs together; otherwise a
        // header would act on another staff's lane.
        ASSERT_NE (header->getTrackLane(), nullptr);
        EXPECT_EQ (header->getTrackLane()->getStaff().getId(), header->getStaff().getId());
    }
    EXPECT_EQ (rig.area.getLanesArea().getTrackLane (rig.noxara.getScore().getStaff (4)), rig.lanes()[2]);
    // A staff tree with an unknown id finds no lane, though the tree itself is valid.
    EXPECT_EQ (rig.area.getLanesArea().getTrackLane (juce::ValueTree (Staff::STAFF).setProperty (Staff::id, 9, nullptr)), nullptr);
}

// These staves all report id -1, so an id lookup would hand the first track to every one of them.
// They have to be matched by their order among the staves without id.
TEST (TracksAreaTest, StavesWithoutIdTakeTheTracksWithoutIdInOrder)
{
    AreaRig rig;
    auto staffList = rig.staffList();
    for (int i = 0; i < 3; ++i)
        staffList.appendChild (juce::ValueTree (Staff::STAFF), nullptr);
    rig.area.syncTracksFromScore();
    const auto before = rig.lanes();
    ASSERT_EQ (before.size(), 3u);
    EXPECT_EQ (rig.laneIds(), (std::vector<int> { -1, -1, -1 }));

    staffList.appendChild (juce::ValueTree (Staff::STAFF), nullptr);
    rig.area.syncTracksFromScore();
    const auto after = rig.lanes();
    ASSERT_EQ (after.size(), 4u);
    EXPECT_EQ ((std::vector<TrackLane*> { after[0], after[1], after[2] }), before);
    // Comparing ValueTrees asks whether both refer to the same node. Three empty STAFF nodes with
    // equal content would not pass for the fourth.
    EXPECT_EQ (after[3]->getStaff().tree, staffList.getChild (3));
    ASSERT_EQ (rig.area.getHeadersArea().getNumHeaders(), 4);
    // Each header shows the keyboard of its own staff's roll, not of the first one without id.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (rig.area.getHeadersArea().getHeader (i)->getTrackLane(), after[static_cast<size_t> (i)]) << i;
}

// Ignores the mouse; the test needs only its address, to see which grids received it.
struct SilentTool : public Tool
{
    void handleMouseDown (const juce::MouseEvent&, const void*) override {}
    void handleMouseDrag (const juce::MouseEvent&) override {}
    void handleMouseUp (const juce::MouseEvent&) override {}
};

// Setting the tool reaches later lanes only. The first lane still has none after the second sync,
// which keeps it without handing it the tool.
TEST (TracksAreaTest, OnlyLanesMadeAfterTheToolIsSetGetIt)
{
    AreaRig rig;
    SilentTool tool;
    rig.staff (1);
    rig.area.syncTracksFromScore();
    rig.area.getLanesArea().setRollGridTool (&tool);
    rig.staff (2);
    rig.area.syncTracksFromScore();
    const auto lanes = rig.lanes();
    ASSERT_EQ (lanes.size(), 2u);
    EXPECT_EQ (lanes[0]->getRollPort().getGrid().getTool(), nullptr);
    EXPECT_EQ (lanes[1]->getRollPort().getGrid().getTool(), &tool);
}

TEST (TracksAreaTest, LayoutIsAskedForOnlyForScrollAndHeightSettings)
{
    struct Case
    {
        const char* name;
        bool onMetaData; // else on the STAFF
        juce::Identifier property;
        bool asks;
    };
    // The last two cases put a watched property on the wrong node: the area must check which tree
    // changed as well as the property's name.
    const Case cases[] = {
        { "roll scroll", false, Staff::pianoRollScrollY, true },
        { "height mode", true, StaffMetaData::keyEditorHeightMode, true },
        { "fixed height", true, StaffMetaData::keyEditorFixedHeight, true },
        { "lane mode", true, StaffMetaData::showLane, false },
        { "name", false, Staff::name, false },
        { "height mode on the staff", false, StaffMetaData::keyEditorHeightMode, false },
        { "roll scroll in the metadata", true, Staff::pianoRollScrollY, false },
    };
    for (const auto& c : cases)
    {
        AreaRig rig;
        rig.staff (1);
        // The metadata is created before the sync and the callback is set after it, so only the
        // property write below is counted.
        auto meta = rig.builder.metaData (1);
        rig.area.syncTracksFromScore();
        int asked = 0;
        rig.area.onLayoutNeeded = [&asked] { ++asked; };
        auto tree = c.onMetaData ? meta.tree : rig.noxara.getScore().getStaff (1);
        // A ValueTree notifies only when a value really changes, so 200 must differ from what the
        // property held before. The same number serves all the properties, as only the request for
        // a layout matters.
        tree.setProperty (c.property, 200, nullptr);
        EXPECT_EQ (asked, c.asks ? 1 : 0) << c.name;
    }

    AreaRig rig;
    rig.staff (1);
    // FAIL needs a function returning void and leaves only this lambda, but the failure still
    // counts against the test.
    rig.area.onLayoutNeeded = [] { FAIL() << "no layout without a change"; };
    // Both adding a note and then moving it change the tree below the staff, and neither may ask
    // for a layout, or each edit of the notes would lay out all the rows again.
    rig.builder.note (1, 1, 0, 60, 256).tree.setProperty (Note::pos, 512, nullptr);
}
} // namespace tracks_area_test
} // namespace
} // namespace nox
