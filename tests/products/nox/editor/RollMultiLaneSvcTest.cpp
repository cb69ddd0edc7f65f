// A rubber band over the lanes column selects in every piano roll it crosses, each roll with
// its own part of the band.
#include "products/nox/core/TrackStyleSvc.h"
#include "products/nox/editor/RollMultiLaneSvc.h"
#include "products/nox/editor/TrackLane.h"
#include "products/nox/editor/TracksArea.h"
#include "products/nox/lanes/RollGrid.h"
#include "products/nox/lanes/RollPort.h"
#include "products/nox/lanes/RollNote.h"
#include "support/TracksAreaRig.h"

#include <gtest/gtest.h>

namespace nox
{
namespace
{
namespace roll_multi_lane_svc_test
{
// Three tracks of 332 px at 0, 333 and 666 in a 500 × 1000 area (lanes 400 px wide).
struct ColumnRig : quill::test::TracksAreaRig
{
    explicit ColumnRig (std::vector<StaffType::Value> types)
    {
        // Four 4/4 bars. Staff ids count up from 1 in the order of the types, so the first type is
        // track 1; an empty list gives a column without lanes.
        builder.bars (4, 4, 4);
        int id = 1;
        for (auto type : types)
            builder.staff (id++, "S", type);
        area.setSize (500, 1000);
        // The lanes are made from the score, so the staffs must be in it by now, and the layout
        // needs the lanes.
        area.syncTracksFromScore();
        layOut (1000);
    }

    TrackLanesArea& column() { return area.getLanesArea(); }

    // The note's drawn rectangle in the column's coordinates.
    juce::Rectangle<float> inColumn (const Note& note)
    {
        // A roll note's bounds are relative to its own lane, so the lane's y is added: a note at y
        // 10 in the third lane, at 666, comes out at 676.
        auto* trackLane = lane (note.getStaffId());
        for (const auto& rollNote : trackLane->getRollPort().getGrid().getRollNotes())
            if (rollNote->getNote().tree == note.tree)
                return rollNote->getViewBounds().translated (0.0f, static_cast<float> (trackLane->getY()));
        // ASSERT macros can't be used in a function that returns a value. The failure is recorded
        // and the test goes on with an empty rectangle.
        ADD_FAILURE() << "no roll note";
        return {};
    }

    // Reads the score's tree, not the drawn note. A note without the property counts as
    // unselected.
    static bool selected (const Note& note) { return note.tree[Note::selected]; }

    RollMultiLaneSvc svc { area.getLanesArea(), noxara };
};

TEST (RollMultiLaneSvcTest, ABandOverTwoTracksSelectsInBothWithItsOwnPart)
{
    for (const bool add : { false, true })
    {
        // A new rig for each round, since selections are kept in the score and would carry over.
        ColumnRig rig ({ StaffType::midi, StaffType::midi, StaffType::midi });
        // Track 1: the low note under the band, a high one beside it above the band. Track 2:
        // the high note under the band, a low one below it. Track 3: a selected note.
        auto low1 = rig.builder.note (1, 1, 0, 110, 256);
        auto high1 = rig.builder.note (1, 1, 0, 124, 256);
        auto high2 = rig.builder.note (2, 1, 0, 124, 256);
        auto low2 = rig.builder.note (2, 1, 0, 110, 256);
        auto third = rig.builder.note (3, 2, 0, 60, 256);
        rig.noxara.getSelectionSvc().setSelected (third, true);

        // The union runs from the low note in track 1 across the border to the high note in track
        // 2. It is narrowed by 1 px on each side, while its height stays.
        const auto band = rig.inColumn (low1).getUnion (rig.inColumn (high2)).reduced (1.0f, 0.0f);
        // Checks the geometry first: if either of these notes touched the band, the expectations
        // below would be wrong rather than the service.
        ASSERT_LT (rig.inColumn (high1).getBottom(), band.getY());
        ASSERT_GT (rig.inColumn (low2).getY(), band.getBottom());
        rig.svc.selectNotesInContainerRect (band, add);

        EXPECT_TRUE (rig.selected (low1)) << add;
        EXPECT_TRUE (rig.selected (high2)) << add;
        EXPECT_FALSE (rig.selected (high1)) << add;
        EXPECT_FALSE (rig.selected (low2)) << add;
        // This note is in a track the band never reaches. Without add it must still lose its
        // selection, with add it keeps it, so the expected value is add itself.
        EXPECT_EQ (rig.selected (third), add) << add;
    }
}

TEST (RollMultiLaneSvcTest, ABandOverAnAudioTrackOnlyClearsTheOthers)
{
    for (const bool add : { false, true })
    {
        ColumnRig rig ({ StaffType::midi, StaffType::audio, StaffType::midi });
        auto first = rig.builder.note (1, 1, 0, 60, 256);
        auto onAudio = rig.builder.note (2, 1, 0, 124, 256);
        auto last = rig.builder.note (3, 1, 0, 60, 256);
        for (const auto& note : { first, last })
            rig.noxara.getSelectionSvc().setSelected (note, true);

        // The band covers y 340 to 640, wholly inside the audio track at 333 to 665, so neither
        // MIDI lane is touched.
        rig.svc.selectNotesInContainerRect ({ 0.0f, 340.0f, 400.0f, 300.0f }, add);
        EXPECT_FALSE (rig.selected (onAudio)) << add;
        EXPECT_EQ (rig.selected (first), add) << add;
        EXPECT_EQ (rig.selected (last), add) << add;

        // Three tracks but two grids: the audio track is passed over.
        int grids = 0;
        rig.svc.forEachRollGrid ([&grids] (roll::RollGrid&) { ++grids; });
        EXPECT_EQ (grids, 2);
    }
}

// Draws nothing; the test only compares its address.
struct BandPainter : public ToolCanvas::HintsPainter
{
    void paintHints (ToolCanvas&, juce::Graphics&) override {}
};

TEST (RollMultiLaneSvcTest, WithoutLanesNothingHappens)
{
    ColumnRig rig ({});
    // With no lanes these three calls have nothing to work on and must simply return.
    rig.svc.selectNotesInContainerRect ({ 0.0f, 0.0f, 400.0f, 400.0f }, false);
    rig.svc.repaintAllRollGrids();
    rig.svc.repaintContainer();
    int grids = 0;
    rig.svc.forEachRollGrid ([&grids] (roll::RollGrid&) { ++grids; });
    EXPECT_EQ (grids, 0);
    // A staff that is not in the score has no lane, and the answer is null.
    EXPECT_EQ (rig.svc.getTrackLane (Staff (juce::ValueTree (Staff::STAFF))), nullptr);

    BandPainter painter;
    rig.svc.setHintsPainter (&painter);
    EXPECT_EQ (rig.column().getHintsPainter(), &painter);
    // The painter is declared after the rig and so destroyed before it. Clearing the pointer keeps
    // the column from holding a dead painter.
    rig.svc.setHintsPainter (nullptr);
}
} // namespace roll_multi_lane_svc_test
} // namespace
} // namespace nox
