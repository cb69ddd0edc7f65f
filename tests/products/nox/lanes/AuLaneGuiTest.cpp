// Automation lanes on screen, saved for a person to look at: a controller lane with jump and
// ramp nodes, a pan lane around its centre, a lane with only a left wing, and the open panel.
#include "products/nox/lanes/AuLane.h"
#include "products/nox/lanes/AuLaneTool.h"
#include "products/nox/lanes/AuMod.h"
#include "products/nox/lanes/NodePanel.h"
#include "support/FakeNoxara.h"
#include "support/GestureDriver.h"
#include "support/Pixels.h"
#include "support/ScoreBuilder.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace nox::au
{
namespace
{
namespace au_lane_gui_test
{
using quill::test::ScoreBuilder;

// Four 4/4 bars at 0.2 px per tick on an 840 x 150 lane, coloured as a configured tab.
struct ShotRig
{
    // The order matters: the staff must exist before the lane is built on it, and the lane before
    // its tool. Four bars of 1024 ticks at 0.2 px take 819.2 px, so they fit the width of 840.
    ShotRig (int controlNum, const char* preset)
    {
        ScoreBuilder (noxara.getScore()).bars (4, 4, 4);
        ScoreBuilder (noxara.getScore()).staff (3, "Violin");
        camera.tree.setProperty (CameraState::zoomX, 0.2, nullptr);
        lane = std::make_unique<AuLane> (Staff (noxara.getScore().getStaff (3)), controlNum,
                                         LaneContext (noxara.getScore(), camera, snap), noxara);
        tool = std::make_unique<AuLaneTool> (*lane, noxara);
        // Needed only to turn the preset's name into its two colours; it is not added to the
        // configurations in noxara.
        AuMod::AuLaneConfig config;
        config.setColorPreset (preset);
        lane->setFrameColour (config.tabColour);
        lane->setCurveColor (config.curveColour);
        // The lane gets plain pointers to the tool, while the rig's unique_ptr keeps the
        // ownership.
        lane->setTool (tool.get());
        lane->setAuLaneTool (tool.get());
        tool->connectToCanvas (*lane);
        lane->setSize (840, 150);
    }
    // The tool goes first, because it was built on the lane and is connected to it as its canvas.
    // The score, camera and snap settings outlive both.
    ~ShotRig()
    {
        tool.reset();
        lane.reset();
    }

    // Node specs read bar, position in ticks, value and an optional type. The curve goes under the
    // lane's own controller number, so it is the one the lane shows.
    Curve curve (std::initializer_list<ScoreBuilder::NodeSpec> nodes)
    {
        return ScoreBuilder (noxara.getScore()).curve (3, lane->getSignedControlNum(), nodes);
    }

    juce::Image shot (const juce::String& name)
    {
        auto image = quill::test::paintComponent (*lane, juce::Colours::white);
        quill::test::saveArtifact (image, name);
        return image;
    }

    quill::test::FakeNoxara noxara;
    CameraState camera { juce::ValueTree (CameraState::CAMERA_STATE) };
    SnapSettings snap { juce::ValueTree (SnapSettings::SNAP_SETTINGS) };
    std::unique_ptr<AuLane> lane;
    std::unique_ptr<AuLaneTool> tool;
};

using J = Node::Type;
} // namespace au_lane_gui_test
} // namespace

using namespace au_lane_gui_test;

TEST (AuLaneGuiTest, LanesOnScreen)
{
    {
        ShotRig rig (1, "Red");
        const auto curve = rig.curve ({ { 1, 0, 30 }, { 1, 512, 90 }, { 2, 0, 60, J::jump }, { 2, 768, 110, J::jump },
                                        { 3, 256, 40 }, { 4, 0, 80 } });
        // The wing's node lies in bar 5, past the end of the four-bar score.
        ScoreBuilder (rig.noxara.getScore()).rightWing (3, 1, { 5, 0, 10 }, 512);
        // Child indices count from 0, so this tags the fourth node, the jump to 110 in bar 2.
        rig.lane->showTag (Node (curve.tree.getChild (3)));
        rig.lane->getTag().setHover (true);
        const auto image = rig.shot ("automation-controller-lane");
        EXPECT_EQ (quill::test::argbAt (image, 1, 75), 0xffff4848u) << "frame in the tab colour";
    }
    {
        ShotRig rig (10, "Blue");
        const auto curve = rig.curve ({ { 1, 0, 64 }, { 1, 768, 100 }, { 2, 512, 20, J::jump }, { 3, 0, 64 }, { 4, 256, 120, J::jump } });
        rig.lane->showTag (Node (curve.tree.getChild (3)));
        const auto image = rig.shot ("automation-pan-lane");
        // The tagged node has the value 64, the centre of a pan lane, and the label gives the
        // distance from there: 64 - 64 = 0.
        EXPECT_EQ (rig.lane->getTag().getLabel(), "0");
        EXPECT_EQ (quill::test::argbAt (image, 1, 75), 0xff0044ffu);
    }
    {
        ShotRig rig (7, "Green");
        // No curve nodes are added here; the wing's node sits in bar 0, before the first bar.
        ScoreBuilder (rig.noxara.getScore()).leftWing (3, 7, { 0, 256, 90 }, 768);
        const auto image = rig.shot ("automation-left-wing-only");
        EXPECT_EQ (quill::test::argbAt (image, 1, 75), 0xff75b94eu);
    }
}

TEST (AuLaneGuiTest, TheOpenPanelOnScreen)
{
    ShotRig rig (Curve::pitchBendControlNum, "Violet");
    rig.noxara.getScore().getOrCreateSoundSet().loadFromName ("NotePerformer");
    const auto curve = rig.curve ({ { 1, 0, 512 }, { 2, 0, 768 }, { 3, 0, 384, J::jump } });
    quill::test::GestureDriver driver (*rig.lane, { 60, 200 });
    // Bar 2 starts at 1024 * 0.2 = 204.8 px, so x = 205 lands on the second node, child 1.
    driver.move ({ 205.0f, 60.0f });
    ASSERT_EQ (rig.lane->getTaggedNode()->tree, curve.tree.getChild (1));
    driver.click (rig.lane->getTag().viewBounds().getCentre());
    ASSERT_TRUE (rig.lane->isNodePanelVisible());
    // The event goes straight to the button because the driver's positions are relative to the
    // lane.
    rig.lane->getNodePanel()->getTypeSwitch().jumpButton.mouseDown (
        quill::test::makeMouseEvent (rig.lane->getNodePanel()->getTypeSwitch().jumpButton, { 5, 5 }));
    // Repaints are asynchronous, so messages must run before the screen is captured, or the
    // picture could miss the panel.
    quill::test::pumpMessagesFor (300);

    // Covers x from 40 to 920 and y from 60 to 360, with room above the lane.
    const auto shot = quill::test::captureScreen ({ 40, 60, 880, 300 });
    ASSERT_TRUE (shot.isValid());
    quill::test::saveArtifact (shot, "automation-node-panel");
    const auto panel = rig.lane->getNodePanel()->getScreenBounds();
    // Subtracting the capture's origin turns screen coordinates into image ones, then the probe
    // moves 50 px right and 2 px down into the panel. A panel at x = 300 would be sampled at 310.
    // Alpha is forced to opaque so that only the colour is compared.
    EXPECT_EQ (shot.getPixelAt (panel.getX() - 40 + 50, panel.getY() - 60 + 2).withAlpha (1.0f).getARGB(), 0xff666666u)
        << "the panel's grey under its title";
}
} // namespace nox::au
