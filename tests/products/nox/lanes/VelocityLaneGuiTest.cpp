// A staff's velocity lane on screen over the lower half of its piano roll, as a track row
// lays them out.
#include "products/nox/lanes/PianoRollLaneHeader.h"
#include "products/nox/lanes/VelLane.h"
#include "products/nox/lanes/VelocityLane.h"
#include "products/nox/lanes/VelocityLaneHeader.h"
#include "support/GestureDriver.h"
#include "support/PianoRollRig.h"
#include "support/Pixels.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace nox
{
namespace
{
namespace velocity_lane_gui_test
{
using quill::test::PianoRollRig;

// The keyboard column with the velocity header over its lower half, the roll beside it with
// the velocity lane over the roll's lower half.
struct VelocityRow final : juce::Component
{
    VelocityRow (PianoRollRig& rig, int width, int height)
        : velocity (rig.staff, rig.noxara, LaneContext (rig.noxara.getScore(), rig.camera, rig.snap))
    {
        keyboard.setRollPort (rig.port());
        addAndMakeVisible (keyboard);
        addAndMakeVisible (header);
        addAndMakeVisible (*rig.lane);
        addAndMakeVisible (velocity);
        setSize (width, height);
    }
    void resized() override
    {
        const auto half = getHeight() / 2;
        keyboard.setBounds (0, 0, keyboardWidth, getHeight());
        header.setBounds (0, half, keyboardWidth, getHeight() - half);
        getChildComponent (2)->setBounds (keyboardWidth, 0, getWidth() - keyboardWidth, getHeight());
        velocity.setBounds (keyboardWidth, half, gridWidth, getHeight() - half);
    }

    static constexpr int keyboardWidth = 60;
    static constexpr int gridWidth = 900;
    roll::PianoRollLaneHeader keyboard;
    VelocityLaneHeader header;
    VelocityLane velocity;
};
} // namespace velocity_lane_gui_test
} // namespace

using namespace velocity_lane_gui_test;

// Written sticks in pink, phantom ones in green, a chord at half alpha, a selected stick, the
// dashed line of a note that plays the score's velocity, a shifted note's stick where it
// sounds, and a drawn value's tag.
TEST (VelocityLaneGuiTest, SticksOverARollOnScreen)
{
    PianoRollRig rig;   // four bars, 819 px at 0.2 px per tick; bar b starts at x = 204.8 (b - 1)
    rig.camera.tree.setProperty (CameraState::zoomX, 0.2, nullptr);
    const auto velocityOf = [] (Note n, int v) {
        n.tree.setProperty (n.isPhantom() ? Note::vel : Note::soundVel, v, nullptr);
        if (n.isWritten())
            n.tree.setProperty (Note::useSoundVel, true, nullptr);
        return n;
    };
    velocityOf (rig.written (1, 0, 60, 256), 110);
    velocityOf (rig.written (1, 256, 64, 256), 70);
    velocityOf (rig.phantom (1, 512, 67, 512), 90);
    velocityOf (rig.phantom (2, 0, 62, 384), 127);
    velocityOf (rig.written (2, 0, 69, 384), 60);          // a chord with the phantom note
    auto plain = rig.written (2, 512, 65, 256);             // plays the score's own velocity
    plain.tree.setProperty (Note::soundVel, 120, nullptr);
    velocityOf (rig.written (3, 0, 71, 512), 100).tree.setProperty (Note::selected, true, nullptr);
    auto shifted = velocityOf (rig.written (3, 512, 72, 256), 40);
    shifted.setSoundDeltaAndUseFromPos (640);
    velocityOf (rig.phantom (4, 0, 60, 256), 30);
    rig.open (VelocityRow::gridWidth, 360);
    rig.port().centerContentVertically();
    VelocityRow row (rig, VelocityRow::keyboardWidth + VelocityRow::gridWidth + 20, 360);
    EXPECT_FALSE (row.velocity.getVelCon().isVisible()) << "hidden until its track lane shows it";
    row.velocity.getVelCon().setVisible (true);
    auto& lane = row.velocity.getVelCon().getLane();
    lane.showTag ({ 4, 512 }, 96);

    quill::test::GestureDriver driver (row, { 40, 40 });
    quill::test::pumpMessagesUntil ([&] { return rig.port().getScrollDocY() > 0.0f; }, 2000);

    // Screen pixels of the lane: x from the lane's view x, y from its top at row 180; 180 px high.
    const int left = VelocityRow::keyboardWidth, top = 180;
    const auto pixelOf = [&] (const juce::Image& image, float viewX, int y, int dx) {
        return image.getPixelAt (left + juce::roundToInt (viewX) + dx, top + y).withAlpha (1.0f);
    };
    const auto stickX = [&] (int bar, int pos) { return lane.poserToViewX (bar, pos); };
    const auto rowOf = [] (int velocity) { return 180 - juce::roundToInt (velocity / 127.0f * 180.0f); };

    // A busy display may still be drawing: capture until the last stick and the selection show.
    const auto shot = quill::test::captureScreenWhen ({ 40, 40, row.getWidth(), row.getHeight() }, [&] (const juce::Image& image) {
        return pixelOf (image, stickX (4, 0), rowOf (30) + 3, 4).getARGB() == ve::VelLane::phantomColour
               && pixelOf (image, stickX (3, 0), 170, 0).getARGB() == 0xff3fa9f5u;
    });
    ASSERT_TRUE (shot.isValid());
    quill::test::saveArtifact (shot, "velocity-lane");
    const auto at = [&] (float viewX, int y, int dx = 0) { return pixelOf (shot, viewX, y, dx); };

    EXPECT_EQ (at (stickX (1, 256), 170, 4).getARGB(), ve::VelLane::writtenColour);
    EXPECT_NE (at (stickX (1, 256), rowOf (70) - 3, 4).getARGB(), ve::VelLane::writtenColour) << "the stick ends at 70";
    EXPECT_EQ (at (stickX (1, 512), 170, 4).getARGB(), ve::VelLane::phantomColour);
    EXPECT_EQ (at (stickX (4, 0), rowOf (30) + 3, 4).getARGB(), ve::VelLane::phantomColour);
    EXPECT_EQ (at (stickX (3, 0), 170).getARGB(), 0xff3fa9f5u) << "the selected stick's outline";
    EXPECT_EQ (at (stickX (3, 640), 170, 4).getARGB(), ve::VelLane::writtenColour) << "the shifted note sounds at 3:640";
    EXPECT_NE (at (stickX (3, 512), 170, 4).getARGB(), ve::VelLane::writtenColour);

    // The chord: half-alpha pink over its own shadow and what lies behind (looked at 14 px right).
    const juce::Colour pink (ve::VelLane::writtenColour);
    const auto once = at (stickX (2, 0), 40, 14).overlaidWith (juce::Colour (0x33000000)).overlaidWith (pink.withAlpha (0.5f));
    const auto probe = at (stickX (2, 0), 40, 4);
    EXPECT_NEAR (probe.getRed(), once.getRed(), 4);
    EXPECT_NEAR (probe.getGreen(), once.getGreen(), 4);
    EXPECT_NEAR (probe.getBlue(), once.getBlue(), 4);

    // The dashed line at x + 5 from velocity 50's height down; nothing above it.
    const auto dashColumn = left + juce::roundToInt (stickX (2, 512)) + 4;
    const auto light = [] (juce::Colour c) { return c.getBrightness() > 0.55f; };
    EXPECT_EQ (quill::test::countPixels (shot, { dashColumn, top + 2, 2, rowOf (50) - 4 }, light), 0);
    EXPECT_GT (quill::test::countPixels (shot, { dashColumn, top + rowOf (50), 2, 180 - rowOf (50) }, light), 15);

    // The tag for 96 at 4:512: a light box about its value's height.
    const auto tag = lane.getTag().viewBounds().toNearestInt() + juce::Point<int> (left, top);
    EXPECT_GT (quill::test::countPixels (shot, tag.reduced (2), [] (juce::Colour c) { return c.getBrightness() > 0.6f; }), 100);
}

// A phantom note drawn in the roll or erased from it shows or loses its stick at once.
TEST (VelocityLaneGuiTest, SticksFollowNotesAddedAndRemoved)
{
    PianoRollRig rig;
    rig.camera.tree.setProperty (CameraState::zoomX, 0.25, nullptr);
    VelocityLane velocity (rig.staff, rig.noxara, LaneContext (rig.noxara.getScore(), rig.camera, rig.snap));
    velocity.setSize (400, 127);
    velocity.getVelCon().setVisible (true);
    quill::test::GestureDriver driver (velocity, { 40, 40 });
    const auto greenOnScreen = [] {
        const auto shot = quill::test::captureScreen ({ 40, 40, 400, 127 });
        return quill::test::countPixels (shot, shot.getBounds(), [] (juce::Colour c) {
            return c.withAlpha (1.0f).getARGB() == ve::VelLane::phantomColour;
        });
    };
    quill::test::pumpMessagesFor (200);
    ASSERT_EQ (greenOnScreen(), 0);

    // Made whole before it joins the staff, as the roll's tools add notes: one child added.
    auto note = Staff::createNote (2, 0, 64, 256, Note::Type::phantom);
    note.tree.setProperty (Note::vel, 100, nullptr);
    rig.staff.appendNote (note);
    EXPECT_TRUE (quill::test::pumpMessagesUntil ([&] { return greenOnScreen() > 500; }, 2000));

    rig.staff.removeNote (note);
    EXPECT_TRUE (quill::test::pumpMessagesUntil ([&] { return greenOnScreen() == 0; }, 2000));
}
} // namespace nox
