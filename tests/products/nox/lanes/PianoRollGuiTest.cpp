// A staff's piano roll on screen beside its keyboard, driven through a real window.
#include "products/nox/editor/lanekit/Tool.h"
#include "products/nox/lanes/PianoRollKeyboard.h"
#include "products/nox/lanes/PianoRollLaneHeader.h"
#include "support/GestureDriver.h"
#include "support/PianoRollRig.h"
#include "support/Pixels.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace nox::roll
{
namespace
{
namespace piano_roll_gui_test
{
using quill::test::GestureDriver;
using quill::test::PianoRollRig;

struct CountingTool final : Tool
{
    void handleMouseDown (const juce::MouseEvent&, const void* hit) override
    {
        kinds.push_back (static_cast<const RollHitResult*> (hit)->kind);
    }
    void handleMouseDrag (const juce::MouseEvent&) override { ++drags; }
    void handleMouseUp (const juce::MouseEvent&) override { ++releases; }

    std::vector<int> kinds;
    int drags = 0, releases = 0;
};

// The keyboard column and the roll side by side, as a track row shows them.
struct Row final : juce::Component
{
    Row (PianoRollRig& rig, int width, int height)
    {
        header.setRollPort (rig.port());
        header.wireRollPortScrollRepaint (rig.port());
        addAndMakeVisible (header);
        addAndMakeVisible (*rig.lane);
        setSize (width, height);
    }
    void resized() override
    {
        header.setBounds (0, 0, keyboardWidth, getHeight());
        getChildComponent (1)->setBounds (keyboardWidth, 0, getWidth() - keyboardWidth, getHeight());
    }

    static constexpr int keyboardWidth = 60;
    PianoRollLaneHeader header;
};
} // namespace piano_roll_gui_test
} // namespace

using namespace piano_roll_gui_test;

// Written notes in the staff's colour, phantom notes in green, a selected and a dragged note,
// a note whose sound is shifted, and notes above and below the rows shown.
TEST (PianoRollGuiTest, RollBesideItsKeyboardOnScreen)
{
    PianoRollRig rig;   // four bars, 819 px at 0.2 px per tick
    rig.camera.tree.setProperty (CameraState::zoomX, 0.2, nullptr);
    rig.snap.tree.setProperty (SnapSettings::enabled, true, nullptr);
    rig.written (1, 0, 60, 256);
    rig.written (1, 256, 64, 256);
    rig.written (1, 512, 67, 512);
    rig.phantom (2, 0, 62, 384);
    rig.phantom (2, 512, 65, 256).tree.setProperty (Note::vel, 127, nullptr);
    auto selected = rig.written (3, 0, 69, 512);
    selected.tree.setProperty (Note::selected, true, nullptr);
    auto loud = rig.written (3, 512, 71, 256);
    loud.tree.setProperty (Note::useSoundVel, true, nullptr);
    loud.tree.setProperty (Note::soundVel, 127, nullptr);
    auto soft = rig.written (3, 768, 72, 256);
    soft.tree.setProperty (Note::useSoundVel, true, nullptr);
    soft.tree.setProperty (Note::soundVel, 10, nullptr);
    auto shifted = rig.written (4, 0, 60, 256);
    shifted.setSoundDeltaAndUseFromPos (128);
    shifted.setSoundDurAndUse (384);
    auto dragged = rig.phantom (4, 512, 64, 256);
    dragged.beginPreview();
    dragged.updatePreview (4, 640, 384);
    rig.phantom (2, 768, 100, 256);   // above the rows shown
    rig.written (1, 768, 20, 256);    // below them
    CountingTool tool;
    rig.open (900, 360, &tool);
    rig.port().centerContentVertically();
    Row row (rig, Row::keyboardWidth + 920, 360);

    GestureDriver driver (row, { 40, 40 });
    quill::test::pumpMessagesUntil ([&] { return rig.port().getScrollDocY() > 0.0f; }, 2000);
    quill::test::pumpMessagesFor (300);

    const auto gridX = Row::keyboardWidth;
    const auto noteOf = [&] (const Note& n) { return rig.rollNoteOf (n)->viewBounds().toNearestInt() + juce::Point<int> (gridX, 0); };
    const auto draggedBounds = noteOf (dragged);
    const auto selectedBounds = noteOf (selected);
    const auto argbOf = [] (const juce::Image& image, int x, int y) { return image.getPixelAt (x, y).withAlpha (1.0f).getARGB(); };
    const auto preview = [&] (const juce::Image& image) { return argbOf (image, draggedBounds.getX(), draggedBounds.getCentreY()); };
    const auto frame = [&] (const juce::Image& image) { return argbOf (image, selectedBounds.getX() - 1, selectedBounds.getCentreY()); };

    const auto shot = quill::test::captureScreenWhen ({ 40, 40, row.getWidth(), row.getHeight() },
                                                     [&] (const juce::Image& image) { return preview (image) == 0xff00ff00u && frame (image) == 0xff3fa9f5u; });
    ASSERT_TRUE (shot.isValid());
    quill::test::saveArtifact (shot, "piano-roll");

    EXPECT_EQ (argbOf (shot, gridX + 890, 5), 0xff000000u) << "the top band, past the score's end";
    EXPECT_EQ (preview (shot), 0xff00ff00u) << "the preview's outline";
    EXPECT_EQ (frame (shot), 0xff3fa9f5u) << "the selection frame";
}

// A wheel turned over the roll scrolls it a fifth of its height; presses and releases
// through the window reach the tool, drags do not.
TEST (PianoRollGuiTest, WheelAndClicksThroughTheWindow)
{
    PianoRollRig rig;
    rig.phantom (1, 640, 60, 256);
    CountingTool tool;
    rig.open (400, 200, &tool);
    rig.port().setScrollDocY (1100);   // pitch 60's row at 1206 − 1100 = 106
    GestureDriver driver (*rig.lane);

    driver.wheel ({ 50, 50 }, 0.5f);
    EXPECT_EQ (rig.port().getScrollDocY(), 1060.0f);
    driver.wheel ({ 50, 50 }, -0.5f, GestureDriver::shift);
    EXPECT_EQ (rig.port().getScrollDocY(), 1060.0f);

    driver.drag ({ 120, 155 }, { { 140, 150 }, { 160, 150 } });
    driver.click ({ 300, 20 });
    EXPECT_EQ (tool.kinds, (std::vector<int> { RollHitResult::body, RollHitResult::land }));
    EXPECT_EQ (tool.drags, 0);
    EXPECT_EQ (tool.releases, 2);
}
} // namespace nox::roll
