// A staff's automation container and the tab strip, built from the automation configuration.
#include "products/nox/lanes/AuCon.h"
#include "products/nox/lanes/AuLane.h"
#include "products/nox/lanes/AuLaneTool.h"
#include "products/nox/lanes/AuMod.h"
#include "products/nox/lanes/AuToolbar.h"
#include "products/nox/lanes/AutomationLane.h"
#include "support/FakeNoxara.h"
#include "support/Pixels.h"
#include "support/ScoreBuilder.h"

#include <gtest/gtest.h>

namespace nox::au
{
namespace
{
namespace au_con_test
{
namespace
{
using quill::test::ScoreBuilder;

// Staff 3 of a two-bar score, the main tool on its default configuration.
struct AuConTest : ::testing::Test
{
    // The score must have staff 3 before a test calls staff(), which looks it up afresh each time,
    // and the lane configurations must be loaded before a test builds a container or loads tabs
    // from them.
    void SetUp() override
    {
        ScoreBuilder (noxara.getScore()).bars (2, 4, 4);
        ScoreBuilder (noxara.getScore()).staff (3, "Violin");
        noxara.auMod.loadDefaultPref();
    }

    Staff staff() { return Staff (noxara.getScore().getStaff (3)); }
    LaneContext context() { return LaneContext (noxara.getScore(), camera, snap); }

    // The controllers of the staff's curves, in list order.
    std::vector<int> curveControllers()
    {
        // Reads the score tree rather than the container, so it shows what building the lanes left
        // in the staff. A staff without a curve list gives an empty vector, since iterating an
        // invalid ValueTree visits nothing.
        std::vector<int> controllers;
        for (const auto& curve : staff().tree.getChildWithName (Staff::CURVELIST))
            controllers.push_back (curve[Curve::controlNum]);
        return controllers;
    }

    static std::vector<int> visibleLanes (const AuCon& con)
    {
        // isVisible() is a component's own flag and ignores its parents, so this works although
        // the container is never put in a window.
        std::vector<int> ids;
        for (const auto& [id, lane] : con.getLanes())
            if (lane->isVisible())
                ids.push_back (id);
        return ids;
    }

    // Containers and strips are locals of the test bodies, so they are destroyed before these
    // members, to which they were given references.
    quill::test::FakeNoxara noxara;
    CameraState camera { juce::ValueTree (CameraState::CAMERA_STATE) };
    SnapSettings snap { juce::ValueTree (SnapSettings::SNAP_SETTINGS) };
};

TEST_F (AuConTest, TheDefaultConfigurationGivesSixHiddenLanesWithToolsInTheirPresetColours)
{
    AuCon con (staff(), noxara, context());
    con.setSize (500, 120);

    struct Row
    {
        int laneId, controller;
        juce::uint32 frame, curve;
    };
    // Lane ids count from 1 in configuration order, while the controller is a separate number:
    // lane 2 drives controller 11, and lane 6 the negative -2. Each preset yields two colours, one
    // for the frame and a darker one for the curve.
    const Row rows[] = {
        { 1, 1, 0xffff4848, 0xffe5141f },  { 2, 11, 0xfff0e21b, 0xffbcb000 }, { 3, 7, 0xff75b94e, 0xff5ba036 },
        { 4, 10, 0xff0044ff, 0xff003ce1 }, { 5, 64, 0xffff9000, 0xffe67b00 }, { 6, -2, 0xffb95ee7, 0xffa146ce },
    };
    ASSERT_EQ (con.getLanes().size(), std::size (rows));
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.laneId);
        auto* lane = con.getLane (row.laneId);
        // A fatal assertion, because the lines after it dereference the lane.
        ASSERT_NE (lane, nullptr);
        EXPECT_EQ (lane->getSignedControlNum(), row.controller);
        EXPECT_EQ (lane->getFrameColour().getARGB(), row.frame);
        EXPECT_EQ (lane->getCurveColour().getARGB(), row.curve);
        EXPECT_NE (con.getTool (row.laneId), nullptr);
        EXPECT_EQ (lane->getParentComponent(), &con);
        EXPECT_FALSE (lane->isVisible());
        // Hidden lanes are laid out too, each filling the container, so showing one needs no new
        // layout.
        EXPECT_EQ (lane->getBounds(), juce::Rectangle<int> (0, 0, 500, 120));
    }
    // Once the container is built, the staff holds one curve for each configured lane, in the
    // order of the configuration.
    EXPECT_EQ (curveControllers(), std::vector<int> ({ 1, 11, 7, 10, 64, -2 }));
    // An id just past the last lane and the id 0 both look up as null instead of creating
    // anything.
    EXPECT_EQ (con.getLane (7), nullptr);
    EXPECT_EQ (con.getTool (0), nullptr);
}

TEST_F (AuConTest, SetActiveLaneShowsExactlyThatLane)
{
    AuCon con (staff(), noxara, context());
    struct Step
    {
        int laneId;
        std::vector<int> visible;
    };
    // The steps share one container, so each also checks that the lane shown before is hidden
    // again. Ids 0 and 9 match no lane and leave nothing visible, yet the container still reports
    // them as the active id.
    const Step steps[] = {
        { 5, { 5 } }, // the SUS lane has no tab but exists
        { 1, { 1 } },
        { 0, {} },
        { 6, { 6 } },
        { 9, {} }, // no such lane
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.laneId);
        con.setActiveLane (step.laneId);
        EXPECT_EQ (con.getActiveLaneId(), step.laneId);
        EXPECT_EQ (visibleLanes (con), step.visible);
    }
}

TEST_F (AuConTest, TheConfigurationIsReadWhenTheContainerIsBuiltAndOnReload)
{
    AuCon con (staff(), noxara, context());
    con.setSize (300, 100);
    // Lane 2 is shown first so that the last check can tell rebuilt lanes from ones that kept
    // their visibility.
    con.setActiveLane (2);

    // Index 1 of the configurations is lane 2. Neither the shorter list nor the new controller
    // reaches the container until loadLanes() runs: it keeps six lanes, and lane 2 stays on
    // controller 11.
    noxara.auMod.laneConfigs.resize (2);
    noxara.auMod.laneConfigs[1].controlNum = 74;
    EXPECT_EQ (con.getLanes().size(), 6u);
    EXPECT_EQ (con.getLane (2)->getSignedControlNum(), 11);

    con.loadLanes();
    ASSERT_EQ (con.getLanes().size(), 2u);
    EXPECT_EQ (con.getLane (2)->getSignedControlNum(), 74);
    EXPECT_EQ (con.getLane (2)->getBounds(), juce::Rectangle<int> (0, 0, 300, 100));
    EXPECT_TRUE (visibleLanes (con).empty()) << "rebuilt lanes start hidden";
}

TEST_F (AuConTest, TheOverlayHoldsTheContainerHiddenAndTheVeilPalesWhatLiesBelow)
{
    AutomationLane overlay (staff(), noxara, context());
    overlay.setSize (200, 80);
    auto& con = overlay.getAuCon();
    EXPECT_EQ (con.getParentComponent(), &overlay);
    EXPECT_FALSE (con.isVisible());
    EXPECT_EQ (con.getBounds(), overlay.getLocalBounds());
    EXPECT_EQ (con.getLanes().size(), 6u);

    // The container starts hidden, so it has to be shown before it paints. No lane has been made
    // active, which leaves only the veil at the sampled centre pixel.
    con.setVisible (true);
    const auto shot = quill::test::paintComponent (overlay, juce::Colours::black);
    // White at alpha 0xbb over black: grey 0xbb, give or take the blend's rounding.
    const auto veiled = juce::Colour (quill::test::argbAt (shot, 100, 40));
    for (const auto channel : { veiled.getRed(), veiled.getGreen(), veiled.getBlue() })
        EXPECT_NEAR (channel, 0xbb, 1);
}

TEST_F (AuConTest, TheStripHasATabPerShownConfigurationEvenWhenLoadedTwice)
{
    AuToolbar strip;
    strip.setSize (400, 18);
    // The list index is one less than the lane id: index 1 is lane 2 and index 4 is lane 5.
    noxara.auMod.laneConfigs[1].show = false; // EXP
    noxara.auMod.laneConfigs[4].show = true;  // SUS

    // The second pass loads into a strip that already has tabs. The child count would show 8
    // instead of 4 if the first set stayed behind as components.
    for (int pass = 0; pass < 2; ++pass)
    {
        SCOPED_TRACE (pass);
        strip.loadTabs (noxara);
        struct Row
        {
            int laneId;
            const char* label;
            juce::uint32 colour;
            int x;
        };
        // Tabs keep their lane's id but close up on screen: with lane 2 left out, lane 3 takes the
        // second place. Each is 40 px wide with a 5 px gap, so tab i starts at 45 * i, and the
        // fourth at 3 * 45 = 135.
        const Row rows[] = {
            { 1, "MOD", 0xffff4848, 0 },
            { 3, "VOL", 0xff75b94e, 45 },
            { 4, "PAN", 0xff0044ff, 90 },
            { 5, "SUS", 0xffff9000, 135 },
        };
        ASSERT_EQ (strip.getTabs().size(), std::size (rows));
        EXPECT_EQ (strip.getNumChildComponents(), (int) std::size (rows));
        for (size_t i = 0; i < std::size (rows); ++i)
        {
            const auto& tab = *strip.getTabs()[i];
            EXPECT_EQ (tab.laneId, rows[i].laneId);
            EXPECT_EQ (tab.label, rows[i].label);
            EXPECT_EQ (tab.colour.getARGB(), rows[i].colour);
            EXPECT_EQ (tab.getBounds(), juce::Rectangle<int> (rows[i].x, 0, 40, 18));
            EXPECT_TRUE (tab.isVisible());
        }
    }
}

TEST_F (AuConTest, TheDefaultStripHasFourTabs)
{
    AuToolbar strip;
    strip.setSize (400, 20);
    strip.loadTabs (noxara);
    std::vector<int> xs;
    juce::StringArray labels;
    for (const auto& tab : strip.getTabs())
    {
        xs.push_back (tab->getX());
        labels.add (tab->label);
    }
    // Of the six default lanes only the first four get a tab; the other two still exist in a
    // container.
    EXPECT_EQ (xs, std::vector<int> ({ 0, 45, 90, 135 }));
    EXPECT_EQ (labels.joinIntoString (","), "MOD,EXP,VOL,PAN");
}
} // namespace
} // namespace au_con_test
} // namespace
} // namespace nox::au
