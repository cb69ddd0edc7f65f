/*
 * Presses buttons, sets clips and toggles drawers on a CrvGadget, then checks its lamp, chips,
 * drawers and the properties it stored. The fixture owns the State; a window reads it when it is
 * built and writes back to it, so a test that checks restoring must seed the state before open().
 * Layout and button tests call the window directly. The drawer and screenshot tests put it on the
 * desktop and pump messages, because a drawer finishes its move on later messages.
 */
#include "products/crv/CrvGadget.h"

#include "products/crv/Constants.h"
#include "support/Pixels.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace
{
namespace crv_gadget_gui_test
{
using crv::CrvGadget;
using crv::State;
using crv::TransferMode;
using Status = GadgetLed::Status;

juce::var json (const char* text)
{
    return juce::JSON::parse (juce::String (text));
}

// The export shape nests notes as staff, bar, pot, note, with positions counted from the start of
// the bar. Its two bars hold 1024 ticks each, and the second one has no notes.
const char* const scoreClip = R"({"barList": [{"barNumber": 1, "meter": "4/4", "length": 1024},
                                              {"barNumber": 2, "meter": "4/4", "length": 1024}],
    "staffList": [{"header": {"staffNum": 1}, "staffBarList": [{"barNumber": 1, "potList": [
        {"potNum": 1, "position": 0, "duration": 256, "noteList": [{"pitch": 72}, {"pitch": 76}]},
        {"potNum": 2, "position": 512, "duration": 512, "noteList": [{"pitch": 67}]}]}]}]})";
// The import shape is flat: each note carries its own ticks from the start of the clip, with no
// bars. The last note ends at 512 + 512 = 1024.
const char* const importClip = R"({"staffList": [{"noteList": [{"relativeTicks": 0, "pitch": 60, "duration": 256},
    {"relativeTicks": 256, "pitch": 64, "duration": 256}, {"relativeTicks": 512, "pitch": 67, "duration": 512}]}]})";

// Counts every property write of a tree.
struct Writes : juce::ValueTree::Listener
{
    // JUCE ties a listener to the ValueTree object it was added to, not to the shared data behind
    // it, so the handle is kept as a member for as long as the listening lasts.
    explicit Writes (juce::ValueTree t) : tree (t) { tree.addListener (this); }
    ~Writes() override { tree.removeListener (this); }
    // ValueTree reports a property only when its value changes, so setting an equal value adds no
    // key here.
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& key) override { keys.add (key.toString()); }
    juce::ValueTree tree;
    juce::StringArray keys;
};

// Calls the mouse handlers directly, so the window needs no desktop peer. The point (5, 5) lies
// inside even the 15 by 15 library button.
void click (GadgetButton& button)
{
    button.mouseDown (quill::test::makeMouseEvent (button, { 5.0f, 5.0f }));
    button.mouseUp (quill::test::makeMouseEvent (button, { 5.0f, 5.0f }));
}

class CrvGadgetTest : public ::testing::Test
{
protected:
    std::unique_ptr<CrvGadget> open()
    {
        auto window = std::make_unique<CrvGadget> (state);
        // The distance from the left screen edge leaves room for the library drawer, which opens
        // 200 pixels to the left.
        window->setTopLeftPosition (400, 200);
        return window;
    }

    // The window as the screen shows it, once the screen shows the expected colour at a point.
    juce::Image shoot (CrvGadget& window, juce::Rectangle<int> area, juce::Point<int> at, juce::Colour expected)
    {
        // Declared outside the polling lambda so that the last capture is returned even after a
        // timeout, when the expectation has already failed.
        juce::Image shot;
        EXPECT_TRUE (quill::test::pumpMessagesUntil (
            [&] {
                // Repainted on every try, because a capture taken before the paint has reached the
                // screen still shows the old content. The point is relative to the captured area.
                window.repaint();
                shot = quill::test::captureScreen (area);
                return shot.isValid() && shot.getPixelAt (at.x, at.y).getARGB() == expected.getARGB();
            },
            5000));
        return shot;
    }

    // Outlives the windows, which are locals of the test bodies.
    State state;
};

TEST_F (CrvGadgetTest, LaysOutTheHeadAndBodyControls)
{
    auto window = open();
    EXPECT_EQ (window->getBodyBounds(), juce::Rectangle<int> (0, 70, 200, 226));
    EXPECT_EQ (window->getChipArea().getBounds(), juce::Rectangle<int> (40, 5, 120, 60));
    EXPECT_EQ (window->getLed().getBounds(), juce::Rectangle<int> (19, 25, 20, 20));
    EXPECT_EQ (window->getLibraryButton().getBounds(), juce::Rectangle<int> (21, 47, 15, 15));
    // Export and Import share a row and touch: 20 + 80 = 100. The two buttons at the foot of the
    // body leave a gap from 90 to 110.
    EXPECT_EQ (window->getExportButton().getBounds(), juce::Rectangle<int> (20, 112, 80, 20));
    EXPECT_EQ (window->getImportButton().getBounds(), juce::Rectangle<int> (100, 112, 80, 20));
    EXPECT_EQ (window->getFullScoreButton().getBounds(), juce::Rectangle<int> (10, 266, 80, 20));
    EXPECT_EQ (window->getOptionsButton().getBounds(), juce::Rectangle<int> (110, 266, 80, 20));
    EXPECT_EQ (window->getMainButton().getPosition(), juce::Point<int> (40, 135));
    EXPECT_TRUE (window->getExportButton().isPressed()) << "an absent mode reads as Export";
    EXPECT_EQ (window->getClipStatus(), Status::darkGrey);
    EXPECT_FALSE (window->isDrawerOpen());
    EXPECT_EQ (window->getDrawerContent(), &window->getOptionsDrawer());
}

TEST_F (CrvGadgetTest, ImportWithoutAClipDarkensTheLampAndExportAgainWritesNothing)
{
    // Seeded before open(), so the lit lamp below can only come from the window reading the stored
    // clip.
    state.setTransferMode (TransferMode::Export);
    state.setExportChipContentVar (json (scoreClip));
    auto window = open();
    EXPECT_EQ (window->getClipStatus(), Status::custom) << "the stored export clip lights the lamp";
    EXPECT_TRUE (window->getChipArea().getExportChip().isVisible());

    // Attached after the seeding, so those writes are not counted.
    Writes writes (state.getTree());
    // Export is already the active mode, so the click must leave the state unchanged and the
    // button pressed.
    click (window->getExportButton());
    EXPECT_TRUE (writes.keys.isEmpty());
    EXPECT_TRUE (window->getExportButton().isPressed());

    click (window->getImportButton());
    // Exactly one key: switching the mode does not touch the stored clips.
    EXPECT_EQ (writes.keys, juce::StringArray ("transferMode"));
    EXPECT_EQ (state.getTransferMode(), TransferMode::Import);
    // The export clip is still stored, but the lamp follows the active mode, and there is no
    // import clip.
    EXPECT_EQ (window->getClipStatus(), Status::darkGrey);
    EXPECT_TRUE (window->hasFlatMainButton());
    EXPECT_FALSE (window->getFullScoreButton().enabled);
    EXPECT_TRUE (window->getImportButton().isPressed());
    EXPECT_FALSE (window->getExportButton().isPressed());
    EXPECT_FALSE (window->getChipArea().getImportChip().isVisible()) << "the caption shows";

    // No clip is set again here; the lamp, main button and full score button recover from the
    // stored export clip.
    click (window->getExportButton());
    EXPECT_EQ (window->getClipStatus(), Status::custom);
    EXPECT_FALSE (window->hasFlatMainButton());
    EXPECT_TRUE (window->getFullScoreButton().enabled);
}

TEST_F (CrvGadgetTest, ButtonsReachTheToolAndClipsLightTheLamp)
{
    auto window = open();
    juce::StringArray calls;
    window->onMainButtonClicked = [&] { calls.add ("main"); };
    window->onFullScoreClicked = [&] { calls.add ("full"); };
    auto& main = window->getMainButton();
    main.mouseDown (quill::test::makeMouseEvent (main, { 60.0f, 60.0f }));
    main.mouseUp (quill::test::makeMouseEvent (main, { 60.0f, 60.0f }));
    click (window->getFullScoreButton());
    EXPECT_EQ (calls, juce::StringArray ("main", "full"));

    window->setClipStatusLed (Status::yellow);
    EXPECT_EQ (window->getClipStatus(), Status::yellow);
    // A clip replaces the colour set by hand just before, and clearing it darkens the lamp and
    // empties the stored import content.
    window->setImportClip (json (importClip));
    EXPECT_EQ (window->getClipStatus(), Status::custom);
    window->clearMidiClip();
    EXPECT_EQ (window->getClipStatus(), Status::darkGrey);
    EXPECT_EQ (state.getTree()[State::importChipContent].toString(), "");
}

TEST_F (CrvGadgetTest, LoadingAnImportClipFromTheLibraryKeepsTheWatchOnTheDroppedFile)
{
    const auto file = quill::test::TestEnvironment::getHome().getChildFile ("watched-drop.mid");
    ASSERT_TRUE (file.replaceWithText ("first"));
    // Mode, clip and path are all in the state before the window exists, so the watch must start
    // without a drop.
    state.setTransferMode (TransferMode::Import);
    state.setImportChipContentVar (json (importClip));
    state.setImportFileToWatch (file.getFullPathName());
    auto window = open();
    int reloads = 0;
    window->onWatchedImportFileChanged = [&] { ++reloads; };
    EXPECT_TRUE (window->getWatcher().isWatching());

    // Replaces the clip's content but must keep the path, so that a later rewrite of the dropped
    // file is still noticed.
    window->applyLibraryChip (json (R"({"staffList": [{"noteList": [{"relativeTicks": 0, "pitch": 50, "duration": 9}]}]})"),
                              TransferMode::Import);
    EXPECT_TRUE (window->getWatcher().isWatching());
    EXPECT_TRUE (state.getImportChipContentVar()["staffList"][0]["noteList"][0]["pitch"].equals (50));
    EXPECT_EQ (state.getImportFileToWatch(), file.getFullPathName());

    // The new text also differs in length, so noticing it does not depend on the resolution of
    // file times.
    ASSERT_TRUE (file.replaceWithText ("second, rewritten"));
    EXPECT_TRUE (quill::test::pumpMessagesUntil ([&] { return reloads == 1; }, 3000));

    // An export clip from the library ends the watch.
    window->applyLibraryChip (json (scoreClip), TransferMode::Export);
    EXPECT_FALSE (window->getWatcher().isWatching());
    EXPECT_EQ (state.getImportFileToWatch(), "");
    EXPECT_EQ (state.getTransferMode(), TransferMode::Export);
    // Valid JSON but an array, so it must be turned down before the mode is switched.
    window->applyLibraryChip (json ("[1, 2]"), TransferMode::Import);
    EXPECT_EQ (state.getTransferMode(), TransferMode::Export) << "not a clip";
    file.deleteFile();
}

TEST_F (CrvGadgetTest, DrawersOpenCloseAndSwapFromTheConcealFollowUp)
{
    auto window = open();
    window->addToDesktop (0);
    window->setVisible (true);

    window->toggleOptionsDrawer();
    EXPECT_TRUE (window->isDrawerOpen());
    // Lets the opening run before the next toggle.
    quill::test::pumpMessagesFor (300);
    window->toggleOptionsDrawer();
    // Closing ends on a later message, so the flag is polled rather than read straight after the
    // toggle.
    EXPECT_TRUE (quill::test::pumpMessagesUntil ([&] { return ! window->isDrawerOpen(); }, 2000));

    window->toggleOptionsDrawer();
    quill::test::pumpMessagesFor (300);
    // One drawer view port serves both contents. The swap first conceals the options, then puts in
    // the library and opens again; the wait therefore asks for the new content and an open drawer
    // together.
    window->toggleClipLibraryDrawer(); // over the open options drawer
    EXPECT_TRUE (quill::test::pumpMessagesUntil (
        [&] { return window->getDrawerContent() == &window->getClipLibraryDrawer() && window->isDrawerOpen(); }, 2000));
    EXPECT_EQ (window->getDrawerViewPort()->getDrawer().getOrientation(), GadgetDrawer::Orientation::left);
    quill::test::pumpMessagesFor (300);
    EXPECT_EQ (window->getClipLibraryDrawer().getParentComponent(), &window->getDrawerViewPort()->getDrawer());

    window->toggleOptionsDrawer(); // and back
    EXPECT_TRUE (quill::test::pumpMessagesUntil (
        [&] { return window->getDrawerContent() == &window->getOptionsDrawer() && window->isDrawerOpen(); }, 2000));

    // Closed while a swap is under way: the follow-up never runs.
    window->toggleClipLibraryDrawer();
    window.reset();
    // Gives a leftover callback time to fire. There is no expectation: one that touched the
    // deleted window would show up as a crash here.
    quill::test::pumpMessagesFor (400);
}

TEST_F (CrvGadgetTest, Screenshots)
{
    auto window = open();
    window->addToDesktop (0);
    window->setVisible (true);
    const auto area = window->getScreenBounds();
    // In window coordinates, (40, 5) + (20, 17) = (60, 22), a spot where the chip's fill colour is
    // expected.
    const auto chipFace = window->getChipArea().getBounds().getPosition() + juce::Point<int> (20, 17);

    state.setExportChipContentVar (json (scoreClip));
    window->setExportClip (state.getExportChipContentVar());
    quill::test::saveArtifact (shoot (*window, area, chipFace, crv::Constants::kExportChipFill), "crv-window-export");

    click (window->getImportButton());
    // Without an import clip the main button shows the caption, so the colour is looked for at
    // (40, 135) + (60, 100) = (100, 235).
    const auto caption = shoot (*window, area, window->getMainButton().getPosition() + juce::Point<int> (60, 100),
                                crv::Constants::kImportChipFill);
    quill::test::saveArtifact (caption, "crv-window-import-caption");

    state.setImportChipContentVar (json (importClip));
    window->setImportClip (state.getImportChipContentVar());
    quill::test::pumpMessagesFor (500);
    quill::test::saveArtifact (shoot (*window, area, chipFace, crv::Constants::kImportChipFill), "crv-window-import-chip");

    window->toggleOptionsDrawer();
    quill::test::pumpMessagesFor (400);
    // Widened to the right, where the options drawer opens; the area was measured before any
    // drawer was open.
    quill::test::saveArtifact (quill::test::captureScreen (area.withWidth (area.getWidth() + 200)), "crv-window-options");
    window->toggleClipLibraryDrawer();
    // Longer than the wait above, because a swap conceals one drawer before it reveals the other.
    quill::test::pumpMessagesFor (800);
    quill::test::saveArtifact (quill::test::captureScreen (area.withX (area.getX() - 200).withWidth (area.getWidth() + 200)),
                               "crv-window-library");
}
} // namespace crv_gadget_gui_test
} // namespace
