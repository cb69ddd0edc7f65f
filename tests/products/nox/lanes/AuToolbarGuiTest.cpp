// The automation tab strip and a staff's automation overlay driven through a real window, and
// both on screen above a piano roll.
#include "products/nox/lanes/AuLane.h"
#include "products/nox/lanes/AuToolbar.h"
#include "products/nox/lanes/AutomationLane.h"
#include "products/nox/lanes/AutomationLaneHeader.h"
#include "support/FakeNoxara.h"
#include "support/GestureDriver.h"
#include "support/PianoRollRig.h"
#include "support/Pixels.h"
#include "support/ScoreBuilder.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace nox::au
{
namespace
{
namespace au_toolbar_gui_test
{
using quill::test::GestureDriver;
using quill::test::ScoreBuilder;

struct Recorder final : gfx::MessageListener<AuToolbarMsg>
{
    void onMessage (const AuToolbarMsg& m) override { messages.push_back ({ m.type, m.laneId }); }
    std::vector<std::pair<int, int>> messages;
};

// The default strip, 300 × 20: MOD, EXP, VOL and PAN at x 0, 45, 90 and 135.
struct StripRig
{
    StripRig()
    {
        noxara.auMod.loadDefaultPref();
        strip.setSize (300, 20);
        strip.loadTabs (noxara);
        strip.addListener (&recorder);
    }

    // A pixel in tab i's body, clear of its outline and label.
    juce::uint32 bodyOf (int i)
    {
        return quill::test::argbAt (quill::test::paintComponent (strip), i * 45 + 3, 17);
    }

    quill::test::FakeNoxara noxara;
    AuToolbar strip;
    Recorder recorder;
};

using Messages = std::vector<std::pair<int, int>>;
} // namespace au_toolbar_gui_test
} // namespace

using namespace au_toolbar_gui_test;

TEST (AuToolbarGuiTest, APressOnATabTellsTheListenersItsLaneAndTheGapsSayNothing)
{
    StripRig rig;
    Recorder late;
    rig.strip.addListener (&late);
    GestureDriver driver (rig.strip);

    driver.click ({ 110.0f, 10.0f });
    EXPECT_EQ (rig.recorder.messages, Messages ({ { 1, 3 } }));
    EXPECT_EQ (late.messages, Messages ({ { 1, 3 } }));

    driver.click ({ 42.0f, 10.0f });  // between MOD and EXP
    driver.click ({ 250.0f, 10.0f }); // right of the tabs
    driver.click ({ 1.0f, 1.0f });
    driver.click ({ 174.0f, 19.0f });
    EXPECT_EQ (rig.recorder.messages, Messages ({ { 1, 3 }, { 1, 1 }, { 1, 4 } }));
}

TEST (AuToolbarGuiTest, HoveringBrightensATabAndLeavingRestoresIt)
{
    StripRig rig;
    const juce::Colour yellow (0xfff0e21b), green (0xff75b94e);
    ASSERT_EQ (rig.bodyOf (1), yellow.getARGB());
    GestureDriver driver (rig.strip);

    driver.move ({ 60.0f, 10.0f });
    EXPECT_EQ (rig.bodyOf (1), yellow.brighter (0.5f).getARGB());
    EXPECT_EQ (rig.bodyOf (2), green.getARGB());

    driver.move ({ 100.0f, 10.0f });
    EXPECT_EQ (rig.bodyOf (1), yellow.getARGB());
    EXPECT_EQ (rig.bodyOf (2), green.brighter (0.5f).getARGB());

    driver.move ({ 260.0f, 10.0f });
    EXPECT_EQ (rig.bodyOf (2), green.getARGB());
    EXPECT_TRUE (rig.recorder.messages.empty());
}

TEST (AuToolbarGuiTest, TheActiveLaneOfTheOverlayDrawsWithItsTool)
{
    quill::test::FakeNoxara noxara;
    noxara.auMod.loadDefaultPref();
    ScoreBuilder (noxara.getScore()).bars (4, 4, 4);
    ScoreBuilder (noxara.getScore()).staff (3, "Violin");
    CameraState camera { juce::ValueTree (CameraState::CAMERA_STATE) };
    SnapSettings snap { juce::ValueTree (SnapSettings::SNAP_SETTINGS) };
    camera.tree.setProperty (CameraState::zoomX, 0.25, nullptr);

    AutomationLane overlay (Staff (noxara.getScore().getStaff (3)), noxara, LaneContext (noxara.getScore(), camera, snap));
    overlay.setSize (1024, 139);
    auto& con = overlay.getAuCon();
    con.setVisible (true);
    GestureDriver driver (overlay);

    // No lane active: the veil takes the press and nothing is drawn.
    driver.click ({ 281.0f, 69.0f });
    EXPECT_TRUE (noxara.sender.requests.empty());

    con.setActiveLane (3); // VOL, controller 7; value v lies on row 133 - v
    driver.click ({ 281.0f, 69.0f });
    ASSERT_EQ (noxara.sender.requests.size(), 1u);
    EXPECT_EQ (noxara.sender.requests[0].method, "editCurve");
    EXPECT_TRUE (noxara.sender.requests[0].arg["dataStr"].toString().startsWith ("7;3;")) << noxara.sender.requests[0].arg["dataStr"].toString();
    EXPECT_EQ (con.getLane (3)->getCurve().tree.getNumChildren(), 1);
    EXPECT_EQ (con.getLane (1)->getCurve().tree.getNumChildren(), 0);
}

// Saved for a person to look at: the strip over a violin's roll whose lower half carries the
// automation overlay with the VOL lane active, and the header panel beside the overlay.
TEST (AuToolbarGuiTest, StripAboveARollWithItsAutomationOnScreen)
{
    quill::test::PianoRollRig rig;
    rig.noxara.auMod.loadDefaultPref();
    rig.camera.tree.setProperty (CameraState::zoomX, 0.2, nullptr);
    rig.written (1, 0, 60, 256);
    rig.written (1, 512, 64, 512);
    rig.written (2, 0, 67, 256);
    rig.written (3, 256, 65, 768);
    rig.builder.curve (quill::test::PianoRollRig::staffId, 7,
                       { { 1, 0, 40 }, { 1, 768, 100 }, { 2, 512, 70, Node::Type::jump }, { 3, 512, 20 }, { 4, 0, 90 } });
    rig.open (800, 240);
    rig.port().centerContentVertically();

    struct Board final : juce::Component
    {
        void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xff333333)); }
    } board;
    AuToolbar strip;
    AutomationLane overlay (rig.staff, rig.noxara, LaneContext (rig.noxara.getScore(), rig.camera, rig.snap));
    AutomationLaneHeader header;
    board.setSize (900, 264);
    strip.setBounds (80, 2, 820, 22);
    rig.lane->setTopLeftPosition (80, 24);
    overlay.setBounds (80, 144, 820, 120);
    header.setBounds (0, 144, 78, 120);
    board.addAndMakeVisible (strip);
    board.addAndMakeVisible (*rig.lane);
    board.addAndMakeVisible (overlay);
    board.addAndMakeVisible (header);
    strip.loadTabs (rig.noxara);
    overlay.getAuCon().setVisible (true);
    overlay.getAuCon().setActiveLane (3);

    GestureDriver driver (board);
    driver.move ({ 80.0f + 110.0f, 12.0f }); // over VOL
    quill::test::pumpMessagesFor (50);
    const auto shot = quill::test::paintComponent (board);
    quill::test::saveArtifact (shot, "automation-tabs-over-roll");

    EXPECT_EQ (quill::test::argbAt (shot, 80 + 3, 20), 0xffff4848u);
    EXPECT_EQ (quill::test::argbAt (shot, 80 + 90 + 3, 20), juce::Colour (0xff75b94e).brighter (0.5f).getARGB());
    // The green 3-pixel frame of the VOL lane around the overlay.
    EXPECT_EQ (quill::test::argbAt (shot, 81, 200), 0xff75b94eu);
    // The header panel: violet over the board's grey.
    const auto headerPixel = juce::Colour (quill::test::argbAt (shot, 10, 200));
    EXPECT_GT (headerPixel.getRed(), headerPixel.getGreen());
    EXPECT_GT (headerPixel.getBlue(), headerPixel.getGreen());
    board.removeAllChildren();
}
} // namespace nox::au
