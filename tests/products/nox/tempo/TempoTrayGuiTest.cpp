// The tempo tray as a whole: the strip and the lane side by side, the tool wired to the lane,
// and the loading overlay over everything.
#include "products/nox/tempo/TempoTab.h"
#include "products/nox/tempo/TempoTray.h"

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
namespace tempo_tray_gui_test
{
using quill::test::GestureDriver;

// Six 4/4 bars at the default zoom (160 px a bar) and a tray on the main tool's tempo state.
struct TrayRig
{
    TrayRig()
    {
        quill::test::ScoreBuilder (noxara.getScore()).bars (6, 4, 4);
        points.startLevel (96.0f);
        tray = std::make_unique<TempoTray> (noxara.getScore().getOrCreateTempoCurve(),
                                            LaneContext (noxara.getScore(), camera, snap), noxara, state);
    }

    quill::test::FakeNoxara noxara;
    NoxTempoState state { noxara.getNoxState().getOrCreateTempoState() };
    quill::test::TempoCurveBuilder points { noxara.getScore() };
    CameraState camera { juce::ValueTree (CameraState::CAMERA_STATE) };
    SnapSettings snap { juce::ValueTree (SnapSettings::SNAP_SETTINGS) };
    std::unique_ptr<TempoTray> tray;
};

TEST (TempoTrayGuiTest, TheStripAndTheLaneSideBySideWithTheToolWired)
{
    TrayRig rig;
    auto& tray = *rig.tray;
    tray.setSize (500, 150);
    EXPECT_EQ (tray.getHelmet().getBounds(), juce::Rectangle<int> (0, 0, 100, 150));
    EXPECT_EQ (tray.getLane().getBounds(), juce::Rectangle<int> (100, 0, 400, 150));
    ASSERT_EQ (tray.getNumChildComponents(), 2);
    EXPECT_EQ (tray.getChildComponent (0), &tray.getHelmet());
    EXPECT_EQ (tray.getChildComponent (1), &tray.getLane());
    EXPECT_EQ (tray.getLane().getHintsPainter(), &tray.getTool());
    EXPECT_EQ (tray.getTool().getActiveTool(), TempoToolMode::draw);
    EXPECT_EQ (tray.getCurveLoadingOverlay(), nullptr);

    // A click on the lane goes through the tool: bar 2's start lies at x 100 + 160.
    GestureDriver driver (tray);
    driver.click ({ 260.0f, 75.0f });
    EXPECT_EQ (rig.noxara.sender.methods(), juce::StringArray ("editTempoCurve"));
}

TEST (TempoTrayGuiTest, TheLoadingOverlayCoversTheTrayAndTakesItsClicks)
{
    TrayRig rig;
    auto& tray = *rig.tray;
    tray.setSize (500, 150);

    tray.setCurveLoadingOverlayVisible (false);
    EXPECT_EQ (tray.getCurveLoadingOverlay(), nullptr) << "hiding before it was ever shown does nothing";

    tray.setCurveLoadingOverlayVisible (true);
    auto* overlay = tray.getCurveLoadingOverlay();
    ASSERT_NE (overlay, nullptr);
    tray.setCurveLoadingOverlayVisible (true);
    EXPECT_EQ (tray.getCurveLoadingOverlay(), overlay) << "made once";
    EXPECT_EQ (tray.getNumChildComponents(), 3);
    EXPECT_TRUE (overlay->isVisible());
    EXPECT_EQ (overlay->getBounds(), tray.getLocalBounds());
    EXPECT_EQ (tray.getIndexOfChildComponent (overlay), 2) << "in front";
    EXPECT_FALSE (overlay->isOpaque());

    tray.setSize (700, 300);
    EXPECT_EQ (overlay->getBounds(), juce::Rectangle<int> (0, 0, 700, 300)) << "a resize keeps it covering the tray";

    // Presses on the lane, the combo and the chomp button under it reach nothing.
    const auto stateBefore = rig.state.tree.createCopy();
    {
        GestureDriver driver (tray);
        driver.click ({ 260.0f, 75.0f });
        driver.drag ({ 300.0f, 75.0f }, { { 400.0f, 60.0f } }, GestureDriver::ctrl);
        driver.click ({ 30.0f, 60.0f });
        driver.click ({ 30.0f, 26.0f });
    }
    EXPECT_TRUE (rig.noxara.sender.requests.empty());
    EXPECT_EQ (rig.points.describe().size(), 0);
    EXPECT_TRUE (rig.state.tree.isEquivalentTo (stateBefore));
    EXPECT_FALSE (tray.getHelmet().getComboSnap().isPopUpShowing());

    tray.setCurveLoadingOverlayVisible (false);
    EXPECT_FALSE (overlay->isVisible());
    EXPECT_EQ (tray.getCurveLoadingOverlay(), overlay) << "kept";
    tray.setSize (500, 150);
    EXPECT_EQ (overlay->getBounds(), juce::Rectangle<int> (0, 0, 700, 300)) << "a hidden overlay is left alone";
    {
        GestureDriver driver (tray);
        driver.click ({ 260.0f, 75.0f });
    }
    EXPECT_EQ (rig.noxara.sender.methods(), juce::StringArray ("editTempoCurve")) << "the lane hears clicks again";
}

// The tray as the key editor opens it (200 px, the smallest position) with a curve of every
// kind, then the same with the loading overlay; and a second strip in the other looks, with
// the tab.
TEST (TempoTrayGuiTest, Screenshots)
{
    TrayRig rig;
    auto& points = rig.points;
    rig.state.tree.setProperty (NoxTempoState::bpmViewRange, "40,160", nullptr);
    points.mark (1, 0, 96.0f, std::nullopt, "Andante");
    points.node (2, 0, 120.0f);
    points.node (2, 512, 80.0f);
    points.node (3, 512, 140.0f, ReachShape::ramp);
    points.mark (4, 0, 140.0f, Poser (5, 0), "rit.", true);
    points.node (4, 768, 97.35f);
    points.node (5, 512, 60.0f, ReachShape::ramp);
    auto& tray = *rig.tray;
    tray.setSize (900, 200);

    auto shot = quill::test::paintComponent (tray);
    // The strip: amber under its labels, the chomp button pressed in (orange), the combo on
    // "1/16" in the on colour; the lane's background right of it.
    EXPECT_EQ (quill::test::argbAt (shot, 12, 60), 0xfff49f16u) << "the chomp button, pressed";
    EXPECT_EQ (quill::test::argbAt (shot, 5, 150), TempoHelmet::backgroundArgb);
    EXPECT_EQ (quill::test::argbAt (shot, 98, 198), 0xfff9b233u);
    EXPECT_EQ (quill::test::argbAt (shot, 0, 199), 0xff333333u) << "the strip's rounded bottom-left corner";
    quill::test::saveArtifact (shot, "tempo-tray");

    tray.setCurveLoadingOverlayVisible (true);
    const auto loading = quill::test::paintComponent (tray);
    const auto covered = juce::Colour (TempoLane::backgroundArgb).overlaidWith (juce::Colour (TempoCurveLoadingOverlay::fillArgb));
    const auto probe = juce::Colour (quill::test::argbAt (loading, 890, 5));
    EXPECT_NEAR (probe.getRed(), covered.getRed(), 2);
    EXPECT_NEAR (probe.getGreen(), covered.getGreen(), 2);
    EXPECT_NEAR (probe.getBlue(), covered.getBlue(), 2);
    quill::test::saveArtifact (loading, "tempo-tray-loading");

    // The other looks: chomp off, ramp, the lever at the bottom, snapping off and the range
    // above the scale; beside the tab.
    NoxTempoState other { juce::ValueTree (NoxTempoState::TEMPO_STATE) };
    other.tree.setProperty (NoxTempoState::chompMode, false, nullptr);
    other.setNodeReachShape (ReachShape::ramp);
    other.setToggleSizePosition (TogglePosition::bottom);
    other.getSnapping().utilSetTicksWithOff ("off");
    other.tree.setProperty (NoxTempoState::bpmViewRange, "60,240", nullptr);
    TempoHelmet strip (other);
    strip.setSize (100, 240);
    TempoTab tab (other);
    tab.setSize (100, 20);
    const auto stripImage = quill::test::paintComponent (strip);
    EXPECT_EQ (quill::test::argbAt (stripImage, 12, 60), 0xfff9b233u) << "the chomp button, raised";
    juce::Image sheet (juce::Image::ARGB, 240, 270, true);
    {
        juce::Graphics g (sheet);
        g.fillAll (juce::Colour (0xff333333));
        g.drawImageAt (quill::test::paintComponent (tab), 10, 5);
        g.drawImageAt (stripImage, 10, 25);
        g.drawImageAt (quill::test::paintComponent (rig.tray->getHelmet()), 130, 25);
    }
    quill::test::saveArtifact (sheet, "tempo-strips");
}
} // namespace tempo_tray_gui_test
} // namespace
} // namespace nox
