// Which lanes a track lane shows for its staff's type and lane mode, and where.
#include "products/nox/lanes/AuCon.h"
#include "products/nox/lanes/VelCon.h"
#include "support/TrackRowRig.h"

#include <gtest/gtest.h>

namespace nox
{
namespace
{
namespace track_lane_test
{
using LaneRig = quill::test::TrackRowRig;

// Joins the names of the visible parts in the order of the table below, not by position or
// z-order, so expected strings must keep that order: "roll vel velCon" matches, "roll velCon vel"
// would not. It reads each part's own visible flag, so the lane needs no window.
juce::String shownLanes (TrackLane& lane)
{
    juce::StringArray shown;
    const std::pair<juce::Component*, const char*> all[] {
        { &lane.getPianoRollLane(), "roll" }, { &lane.getAutomationLane(), "auto" },
        { &lane.getAuCon(), "auCon" }, { &lane.getVelocityLane(), "vel" }, { &lane.getVelCon(), "velCon" },
        { &lane.getAudioLane(), "audio" },
    };
    for (const auto& [part, name] : all)
        if (part->isVisible())
            shown.add (name);
    return shown.joinIntoString (" ");
}

TEST (TrackLaneTest, OverlayFollowsTheLaneMode)
{
    struct Case
    {
        const char* showLane;
        std::optional<int> control;
        const char* shown;
        // 0 skips the checks on the active lane, which mean something only while the automation
        // container is shown.
        int activeLane; // of the automation container, when shown
    };
    // The control number is looked up exactly as stored and the mode name is case-sensitive, so
    // each near miss must fall back to the bare roll and not to an empty overlay.
    const Case cases[] = {
        { "None", std::nullopt, "roll", 0 },
        { "Velocity", std::nullopt, "roll vel velCon", 0 },
        { "Automation", 11, "roll auto auCon", 2 },
        { "Automation", -2, "roll auto auCon", 3 },
        { "Automation", 254, "roll", 0 },  // the signed form is stored, not the configured one
        { "Automation", 7, "roll", 0 },    // no configured lane
        { "Automation", std::nullopt, "roll", 0 },
        { "velocity", std::nullopt, "roll", 0 },
        { "AUTOMATION", 11, "roll", 0 },
    };

    for (const auto& c : cases)
    {
        LaneRig rig;
        auto lane = rig.lane (1);
        // The mode is set after the lane exists, so this checks that a live lane reacts to the
        // change. The other order, mode first and lane second, is used in the next test.
        rig.setLane (1, c.showLane, c.control);
        const auto label = juce::String (c.showLane) + " " + juce::String (c.control.value_or (0));
        EXPECT_EQ (shownLanes (*lane), c.shown) << label;
        if (c.activeLane != 0)
        {
            EXPECT_EQ (lane->getAuCon().getActiveLaneId(), c.activeLane) << label;
            EXPECT_TRUE (lane->auLaneIsVisible (c.activeLane)) << label;
            // The cases expect lane ids 2 and 3 only, so 5 minus one gives the other: 5 - 2 = 3
            // and 5 - 3 = 2. A case with another id would need a different check here.
            EXPECT_FALSE (lane->auLaneIsVisible (5 - c.activeLane)) << label;
        }
    }
}

TEST (TrackLaneTest, OverlayTakesTheLowerHalfLeftOfTheMargin)
{
    LaneRig rig;
    rig.setLane (1, "Velocity");
    auto lane = rig.lane (1, 400, 301);
    EXPECT_EQ (lane->getPianoRollLane().getBounds(), juce::Rectangle<int> (0, 0, 400, 301));
    // The odd height shows the rounding: the overlay gets 301 / 2 = 150 rows and starts at 301 -
    // 150 = 151, so it ends flush with the bottom. The width is 400 less a 20 px margin.
    EXPECT_EQ (lane->getVelocityLane().getBounds(), juce::Rectangle<int> (0, 151, 380, 150));

    // Narrower than the 20 px margin: the overlay's width must stop at 0, not become 15 - 20 = -5.
    lane->setSize (15, 301);
    EXPECT_EQ (lane->getVelocityLane().getBounds(), juce::Rectangle<int> (0, 151, 0, 150));

    rig.setLane (1, "Automation", 11);
    lane->setSize (400, 120);
    EXPECT_EQ (lane->getAutomationLane().getBounds(), juce::Rectangle<int> (0, 60, 380, 60));
}

TEST (TrackLaneTest, AnAudioStaffShowsOnlyItsAudioLane)
{
    LaneRig rig;
    // Stored before the lane is made, while the second mode below is written to the live lane;
    // neither may bring up an overlay on an audio staff.
    rig.setLane (3, "Velocity");
    auto lane = rig.lane (3);
    EXPECT_EQ (shownLanes (*lane), "audio");
    EXPECT_EQ (lane->getAudioLane().getBounds(), lane->getLocalBounds());
    rig.setLane (3, "Automation", 11);
    EXPECT_EQ (shownLanes (*lane), "audio");

    // Back to MIDI: the roll, but the overlay only at the next overlay sync.
    rig.staff (3).tree.setProperty (Staff::staffType, "Midi", nullptr);
    EXPECT_EQ (shownLanes (*lane), "roll");
    lane->syncOverlayFromTrack();
    EXPECT_EQ (shownLanes (*lane), "roll auto auCon");

    rig.staff (3).tree.setProperty (Staff::staffType, "Audio", nullptr);
    EXPECT_EQ (shownLanes (*lane), "audio");
}

TEST (TrackLaneTest, AskingAboutAutomationCreatesNoMetadata)
{
    LaneRig rig;
    auto lane = rig.lane (1);
    // Removed while the lane is alive, so the query below meets a staff without metadata. The
    // dereference relies on the rig having created metadata for staff 1.
    rig.staff (1).tree.removeChild (*rig.staff (1).findStaffMetaData(), nullptr);
    EXPECT_FALSE (lane->auLaneIsVisible (2));
    EXPECT_FALSE (rig.staff (1).findStaffMetaData().has_value());
}
} // namespace track_lane_test
} // namespace
} // namespace nox
