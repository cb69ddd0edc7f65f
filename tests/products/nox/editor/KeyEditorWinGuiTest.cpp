/*
 * Builds the key editor's window around a fake main tool and checks its layout, painting, messages
 * and shortcuts. Keys and mouse events go in through the window's peer; what they cause is read
 * from listeners, from the calls and commands the fake tool records, or from the window itself.
 * Windows made by one test share the fixture's score, preferences, transport and selection, so a
 * loop over cases sets what it depends on again in each pass, while a loop over steps builds on
 * the step before. Tests that send input give the window its bounds and show it first.
 */
#include "engine/gfx/DeleteLater.h"
#include "products/nox/core/TrackStyleSvc.h"
#include "products/nox/editor/KeyEditorWin.h"
#include "products/nox/lanes/AuMod.h"
#include "products/nox/model/Staff.h"
#include "products/nox/model/StaffMetaData.h"

#include "support/FakeNoxara.h"
#include "support/PeerInput.h"
#include "support/Pixels.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace nox
{
namespace
{
namespace key_editor_win_gui_test
{
namespace
{
// Keeps the kinds in order of arrival, so comparing the whole list also catches a message sent
// twice or one too many.
struct AppMsgRecorder : legacy::AppMsgListener
{
    void onAppMsg (const legacy::AppMsg& m) override { kinds.push_back (m.kind); }
    std::vector<int> kinds;
};

// The tool and the styles belong to the fixture and the windows to the test bodies, so a window
// held there is destroyed before the things it was built on.
struct KeyEditorWinTest : ::testing::Test
{
    quill::test::FakeNoxara noxara;
    TrackStyleSvc styles;

    // State that must already hold when the window opens has to be set before this call, as the
    // tempo tray test does.
    std::unique_ptr<KeyEditorWin> makeWindow()
    {
        return std::make_unique<KeyEditorWin> (noxara, KeyEditorContext (noxara.score, styles));
    }
};

// A key typed while `held` are down, delivered through the window's peer as the platform
// delivers it; whether something used the key.
bool typeKey (KeyEditorWin& window, const juce::KeyPress& key, juce::ModifierKeys held)
{
    // A window that is not on the desktop has no peer; the false then fails the caller's
    // expectation instead of crashing.
    auto* peer = window.getPeer();
    if (peer == nullptr)
        return false;

    // JUCE keeps the current modifiers in one static value beside those carried by the key press.
    // Both have to agree, since a handler may ask either, and the value is cleared afterwards so
    // that the next key does not inherit it.
    juce::ModifierKeys::currentModifiers = held;
    const auto used = peer->handleKeyPress (key);
    juce::ModifierKeys::currentModifiers = juce::ModifierKeys();
    return used;
}

// Mouse events through the window's peer at screen positions, each placed relative to where
// the window is at that moment, as the platform's events are (a dragged window moves under
// the pointer). The display's pointer goes along: a window drag reads it.
struct ScreenMouse
{
    juce::Component& window;
    // Moves on by 20 ms with each event, so the events have rising times however fast the test
    // runs.
    juce::int64 time = juce::Time::currentTimeMillis();

    // The pointer is placed before the event is delivered, because a drag handler that reads it
    // runs inside the delivery. The peer is asked for its local position anew each time, so a
    // window that moved during the last event gets the right one.
    void send (juce::Point<int> screen, juce::ModifierKeys mods)
    {
        juce::Desktop::setMousePosition (screen);
        if (auto* peer = window.getPeer())
            peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, peer->globalToLocal (screen.toFloat()),
                                    mods, juce::MouseInputSource::defaultPressure,
                                    juce::MouseInputSource::defaultOrientation, time += 20);
    }

    void moveTo (juce::Point<int> screen) { send (screen, {}); }

    void drag (juce::Point<int> from, juce::Point<int> to)
    {
        const juce::ModifierKeys left (juce::ModifierKeys::leftButtonModifier);
        // The plain move puts the pointer on the target with no button down, so the next event is
        // a press there and not a drag that came from elsewhere.
        send (from, {});
        send (from, left);
        // Multiplying before dividing makes the last step land exactly on the target. For an
        // offset of (50, 30) the integer steps are (12, 7), (25, 15), (37, 22) and (50, 30).
        for (int step = 1; step <= 4; ++step)
            send (from + (to - from) * step / 4, left);
        send (to, {});
    }
};

TEST_F (KeyEditorWinTest, AFramelessTransparentAlwaysOnTopWindowOffTheTaskBar)
{
    auto window = makeWindow();
    EXPECT_EQ (window->getName(), "NOX");
    EXPECT_EQ (window->getTitleBarHeight(), 0);
    EXPECT_FALSE (window->isOpaque());
    EXPECT_TRUE (window->isAlwaysOnTop());
    EXPECT_TRUE (window->getWantsKeyboardFocus());
    EXPECT_FALSE (window->isUsingNativeTitleBar());
    EXPECT_FALSE (window->isDropShadowEnabled());
    EXPECT_EQ (window->getContentComponent(), &window->getHub());

    auto* peer = window->getPeer();
    ASSERT_NE (peer, nullptr) << "added to the desktop when built";
    // The peer's flags describe the platform window itself, so they are checked in addition to the
    // component's own settings above.
    const auto flags = peer->getStyleFlags();
    EXPECT_EQ (flags & juce::ComponentPeer::windowAppearsOnTaskbar, 0);
    EXPECT_EQ (flags & juce::ComponentPeer::windowHasTitleBar, 0);
    EXPECT_NE (flags & juce::ComponentPeer::windowIsSemiTransparent, 0);
}

TEST_F (KeyEditorWinTest, TheCloseButtonSendsOneCloseMessageAndTheWindowStays)
{
    auto window = makeWindow();
    AppMsgRecorder tool;
    window->addListener (&tool);
    window->setBounds (100, 100, 600, 400);
    window->setVisible (true);

    EXPECT_EQ (window->getHub().getBounds(), juce::Rectangle<int> (0, 0, 600, 400)) << "no frame";
    // The button fills the top right 30 by 30 pixels: 600 - 30 = 570. The click at (585, 15) is
    // its centre.
    EXPECT_EQ (window->getHub().getCloseButton().getBounds(), juce::Rectangle<int> (570, 0, 30, 30));
    ASSERT_TRUE (quill::test::clickInPeer (*window, { 585, 15 }));
    EXPECT_EQ (tool.kinds, std::vector<int> ({ legacy::AppMsg::closeKeyEditor }));
    EXPECT_TRUE (window->isVisible()) << "the main tool destroys it, not the window itself";

    // The recorder is not cleared, so a size of 1 means this click added nothing to the first
    // one's message.
    quill::test::clickInPeer (*window, { 300, 200 });
    EXPECT_EQ (tool.kinds.size(), 1u) << "a click elsewhere sends nothing";
}

TEST_F (KeyEditorWinTest, OpeningTheTempoTrayAsksForTheTempoCurveOnce)
{
    auto tempo = noxara.state.getOrCreateTempoState();
    // Set before the window exists: the editor takes over the open tray when it is built, without
    // a request.
    tempo.setShow (NoxTempoState::Show::showTempo);
    auto window = makeWindow();
    auto& editor = window->getKeyEditor();
    EXPECT_TRUE (editor.isTempoTrayShown());
    EXPECT_EQ (noxara.tempoCurveRequests, 0) << "a tray already open when the window opens is not a change";

    // The request count is a running total. It goes up when the tray changes from hidden to shown,
    // and hiding leaves it alone.
    struct Step
    {
        const char* show;
        bool shown;
        int requests;
    };
    const Step steps[] {
        { "", false, 0 },
        { "showTempo", true, 1 },
        { "showTempo", true, 1 },   // the same value again is no change
        { "Tempo", false, 1 },      // a text it does not know hides the tray
        { "showTempo", true, 2 },
    };
    for (const auto& s : steps)
    {
        SCOPED_TRACE (s.show);
        // A ValueTree calls its listeners before setProperty returns, so the result can be read on
        // the next line. It calls none when the value is unchanged, which is the third step.
        tempo.tree.setProperty (NoxTempoState::show, s.show, nullptr);
        EXPECT_EQ (editor.isTempoTrayShown(), s.shown);
        EXPECT_EQ (noxara.tempoCurveRequests, s.requests);
    }

    // The same hide and show would have raised the count to 3 with the window still listening.
    window.reset();
    tempo.tree.setProperty (NoxTempoState::show, "", nullptr);
    tempo.tree.setProperty (NoxTempoState::show, "showTempo", nullptr);
    EXPECT_EQ (noxara.tempoCurveRequests, 2) << "a closed window no longer listens";
}

TEST_F (KeyEditorWinTest, TheLaneChoiceComesFromTheFirstStaffOnly)
{
    noxara.auMod.loadDefaultPref();  // EXP (controller 11) is lane 2

    // The second staff's choice differs from the first's in all but the last two ways of reading
    // nothing, where the first staff still has to decide alone. An expected lane of 0 means that
    // no automation lane is shown.
    struct Case
    {
        const char* name;
        const char* firstShowLane;
        int firstControl;   // -1: no key
        const char* secondShowLane;
        bool velocity;
        int automationLane;
    };
    const Case cases[] {
        { "velocity", "Velocity", -1, "Automation", true, 0 },
        { "automation lane of the controller", "Automation", 11, "Velocity", false, 2 },
        { "pitch bend", "Automation", -2, "None", false, 6 },
        { "no configured lane for the controller", "Automation", 3, "None", false, 0 },
        { "controller missing reads 0", "Automation", -1, "None", false, 0 },
        { "none", "None", 11, "Velocity", false, 0 },
        { "unknown text", "velocity", -1, "Velocity", false, 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Removing the staves also removes their metadata, so a case without a controller key does
        // not find the one an earlier case wrote.
        noxara.score.tree.removeAllChildren (nullptr);
        const auto addStaff = [&] (int id, const char* showLane, int control)
        {
            auto meta = noxara.score.getOrCreateStaff (id).getOrCreateChildWithName (StaffMetaData::STAFF_META_DATA, nullptr);
            meta.setProperty (StaffMetaData::showLane, showLane, nullptr);
            // The key is left out altogether for -1, which is how the missing controller is
            // tested; it is then read as 0, and no lane is configured for that.
            if (control != -1)
                meta.setProperty (StaffMetaData::automationLaneControl, control, nullptr);
        };
        addStaff (1, c.firstShowLane, c.firstControl);
        addStaff (2, c.secondShowLane, 1);

        auto window = makeWindow();
        auto& editor = window->getKeyEditor();
        // The staves must be in the score before this call, which reads the lane choice from them.
        editor.restoreUiState();
        EXPECT_EQ (editor.isVelocityLaneShown(), c.velocity);
        EXPECT_EQ (editor.getActiveAutomationLaneId(), c.automationLane);
    }

    noxara.score.tree.removeAllChildren (nullptr);
    auto window = makeWindow();
    window->getKeyEditor().restoreUiState();
    EXPECT_FALSE (window->getKeyEditor().isVelocityLaneShown());
    EXPECT_EQ (window->getKeyEditor().getActiveAutomationLaneId(), 0) << "a score without staves";
}

TEST_F (KeyEditorWinTest, TheMainToolDeletingTheWindowOnItsCloseMessageLetsTheClickFinish)
{
    // What the main tool does on the message: the click and the message delivery are still
    // running on the window and its button, so the window is deleted on a later turn.
    struct DeletingTool : legacy::AppMsgListener
    {
        std::unique_ptr<KeyEditorWin> window;
        int closes = 0;
        void onAppMsg (const legacy::AppMsg& m) override
        {
            // Giving the window away leaves the pointer null, so a second close message would
            // neither count nor hand over anything.
            if (m.kind == legacy::AppMsg::closeKeyEditor && window != nullptr)
            {
                ++closes;
                // Ownership goes to the deferred deletion. Destroying the window here would pull
                // it from under the click and the loop over its listeners.
                gfx::deleteLater (std::move (window));
            }
        }
    };

    AppMsgRecorder later;
    DeletingTool tool;
    tool.window = makeWindow();
    // Becomes null when the component is deleted, so it can be asked about the window after the
    // tool has given up its pointer.
    juce::Component::SafePointer<juce::Component> alive (tool.window.get());
    auto& window = *tool.window;
    window.addListener (&tool);
    // Registered after the deleting tool, so it shows whether the delivery goes on to the next
    // listener once the first has given the window away.
    window.addListener (&later);
    window.setBounds (100, 100, 600, 400);
    window.setVisible (true);

    ASSERT_TRUE (quill::test::clickInPeer (window, { 585, 15 }));
    EXPECT_EQ (tool.closes, 1);
    EXPECT_EQ (later.kinds, std::vector<int> ({ legacy::AppMsg::closeKeyEditor })) << "the delivery went on";
    ASSERT_NE (alive, nullptr) << "the window outlives the click";
    EXPECT_FALSE (alive->isVisible()) << "hidden at once";
    // The deletion waits for the message loop, which has to be run here; the wait ends after two
    // seconds if nothing happens.
    EXPECT_TRUE (quill::test::pumpMessagesUntil ([&] { return alive == nullptr; }, 2000)) << "deleted on a later turn";
}

TEST_F (KeyEditorWinTest, KeysAreAllConsumedAndOnlyTheShortcutsAct)
{
    auto staff = Staff (noxara.score.getOrCreateStaff (1));
    // One note is enough to tell whether a key touched the selection: it is selected anew before
    // each key.
    const auto note = staff.addNote (1, 0, 60, 256, Note::Type::written);
    const auto ctrl = juce::ModifierKeys (juce::ModifierKeys::ctrlModifier);
    const auto ctrlShift = juce::ModifierKeys (juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::shiftModifier);
    using Cmd = actions::Transport::Cmd;

    // The modifiers stand both in the key press and in `held`, for the two places a handler can
    // read them from. The transport list is compared as a whole, so an empty one means that no
    // command was sent.
    struct Case
    {
        const char* name;
        juce::KeyPress key;
        juce::ModifierKeys held;
        bool playing;
        std::vector<Cmd> transport;
        int undos, redos;
        bool selectionCleared;
    };
    const Case cases[] {
        { "space while stopped plays", juce::KeyPress (juce::KeyPress::spaceKey), {}, false, { Cmd::Play }, 0, 0, false },
        { "space while playing stops", juce::KeyPress (juce::KeyPress::spaceKey), {}, true, { Cmd::Stop }, 0, 0, false },
        // X11 gives the letter typed with Control in lower case.
        { "ctrl+z undoes", juce::KeyPress ('z', ctrl, 0), ctrl, false, {}, 1, 0, false },
        { "ctrl+Z undoes", juce::KeyPress ('Z', ctrl, 0), ctrl, false, {}, 1, 0, false },
        { "ctrl+shift+Z undoes", juce::KeyPress ('Z', ctrlShift, 'Z'), ctrlShift, false, {}, 1, 0, false },
        { "ctrl+y redoes", juce::KeyPress ('y', ctrl, 0), ctrl, false, {}, 0, 1, false },
        { "ctrl+Y redoes", juce::KeyPress ('Y', ctrl, 0), ctrl, false, {}, 0, 1, false },
        { "plain z", juce::KeyPress ('z', {}, 'z'), {}, false, {}, 0, 0, false },
        { "plain y", juce::KeyPress ('y', {}, 'y'), {}, false, {}, 0, 0, false },
        { "alt+z", juce::KeyPress ('z', juce::ModifierKeys::altModifier, 0),
          juce::ModifierKeys (juce::ModifierKeys::altModifier), false, {}, 0, 0, false },
        { "ctrl+x", juce::KeyPress ('x', ctrl, 0), ctrl, false, {}, 0, 0, false },
        { "escape clears the selection", juce::KeyPress (juce::KeyPress::escapeKey), {}, false, {}, 0, 0, true },
        { "a letter", juce::KeyPress ('a', {}, 'a'), {}, false, {}, 0, 0, false },
    };

    auto window = makeWindow();
    window->setBounds (100, 100, 600, 400);
    window->setVisible (true);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        noxara.transportCommands.clear();
        noxara.undoCalls = noxara.redoCalls = 0;
        noxara.selection.setSelected (note, true);
        // Space acts on the state set here: it stops a playing transport and starts a stopped one.
        // This changes the transport itself, so the expected list holds the key's own command
        // alone.
        if (c.playing)
            noxara.transport.play();
        else
            noxara.transport.stop();

        // Keys without any effect have to be reported as used as well, so this holds for a plain
        // letter just as for a shortcut.
        EXPECT_TRUE (typeKey (*window, c.key, c.held)) << "consumed";
        EXPECT_EQ (noxara.transportCommands, c.transport);
        EXPECT_EQ (noxara.undoCalls, c.undos);
        EXPECT_EQ (noxara.redoCalls, c.redos);
        EXPECT_EQ (static_cast<bool> (note.tree[Note::selected]), ! c.selectionCleared);
    }
}

TEST_F (KeyEditorWinTest, TabMessagesSwitchTheBodysLanes)
{
    noxara.auMod.loadDefaultPref();  // EXP (controller 11) is lane 2
    noxara.score.getOrCreateStaff (1);
    auto window = makeWindow();
    auto& hub = window->getHub();
    auto& body = window->getKeyEditor();

    // The lane shown in the editor and the active lane in the automation model are separate.
    // Showing velocity takes the automation lane away, 2 to 0, while the model keeps 2; hiding
    // velocity does not bring the lane back.
    struct Step
    {
        const char* name;
        bool fromAutomationStrip;  // else from the velocity tab
        int typeOrKind, laneId;
        bool velocity;
        int automationLane, activeLane;
    };
    const Step steps[] {
        { "an automation message other than a tab press", true, 0, 2, false, 0, 0 },
        { "a press on the EXP tab", true, 1, 2, false, 2, 2 },
        { "a velocity message of no known kind", false, 4, 0, false, 2, 2 },
        { "command note mode on", false, 2, 0, false, 2, 2 },
        { "command note mode off", false, 3, 0, false, 2, 2 },
        { "show velocity", false, 0, 0, true, 0, 2 },
        { "a velocity message of a negative kind", false, -1, 0, true, 0, 2 },
        { "hide velocity", false, 1, 0, false, 0, 2 },
    };

    // The steps run on one window and their order matters: the messages that change nothing are
    // sent while a lane is open, so a wrong reaction would show.
    for (const auto& s : steps)
    {
        SCOPED_TRACE (s.name);
        if (s.fromAutomationStrip)
            hub.getAuToolbar().sendMessage (au::AuToolbarMsg (s.typeOrKind, s.laneId));
        else
            hub.getVelTab().sendMessage (KeyEditorHubMsg { s.typeOrKind });

        EXPECT_EQ (body.isVelocityLaneShown(), s.velocity);
        EXPECT_EQ (body.getActiveAutomationLaneId(), s.automationLane);
        EXPECT_EQ (noxara.auMod.getActiveLaneId(), s.activeLane);
    }
}

TEST_F (KeyEditorWinTest, TheHubFramesTheBodyWithTheChrome)
{
    auto window = makeWindow();
    window->setBounds (0, 0, 1000, 700);
    auto& hub = window->getHub();
    ASSERT_EQ (hub.getBounds(), juce::Rectangle<int> (0, 0, 1000, 700));

    // At 1000 by 700 the tabs get 1000 - 70 - 30 = 900 pixels and the body 700 - 30 - 30 = 640.
    // The border starts at 10, above the body, and the drag bar fills the 20 pixels between them.
    // The parts are references into the window, which must outlive the table.
    struct Case
    {
        const char* name;
        juce::Component& part;
        juce::Rectangle<int> bounds;
    };
    const Case cases[] {
        { "automation tabs from the ruler's left to the close button", hub.getAuToolbar(), { 70, 0, 900, 30 } },
        { "configuration button, bottom right", hub.getConfigButton(), { 960, 670, 40, 30 } },
        { "velocity tab, below the ruler's left", hub.getVelTab(), { 70, 670, 40, 30 } },
        { "body between the strips", hub.getKeyEditor(), { 0, 30, 1000, 640 } },
        { "resizable border", hub.getResizableBorder(), { 0, 10, 1000, 660 } },
        { "drag bar", hub.getMiniBar(), { 0, 10, 1000, 20 } },
        { "undo, standing out of the drag bar", hub.getUndoButton(), { 15, 8, 20, 22 } },
        { "redo", hub.getRedoButton(), { 38, 8, 20, 22 } },
        { "close", hub.getCloseButton(), { 970, 0, 30, 30 } },
        { "full screen", hub.getMaximizeButton(), { 935, 2, 28, 28 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ (c.part.getBounds(), c.bounds) << c.name;

    EXPECT_EQ (hub.getConfigButton().getButtonText(), "CFG");
}

TEST_F (KeyEditorWinTest, TheBorderResizesDownTo200By200AndTheDragBarMovesTheWindow)
{
    struct Case
    {
        const char* name;
        juce::Point<int> from, to;  // on the screen; the window starts at (100, 100, 600, 400)
        juce::Rectangle<int> bounds;
    };
    // The border ends 30 pixels above the window's bottom, at screen y 470, so its lower corner is
    // grabbed at 468. From the top left, a drag by (549, 349) would leave 51 by 51; the size stops
    // at 200 by 200 and the corner at (700, 500) stays, which puts the window at (500, 300).
    const Case cases[] {
        { "bottom right corner outwards", { 698, 468 }, { 748, 498 }, { 100, 100, 650, 430 } },
        { "bottom right corner far inwards stops at the minimum", { 698, 468 }, { 120, 130 }, { 100, 100, 200, 200 } },
        { "top left corner far inwards keeps the bottom right", { 101, 111 }, { 650, 460 }, { 500, 300, 200, 200 } },
        { "right edge", { 698, 300 }, { 598, 300 }, { 100, 100, 500, 400 } },
        { "the drag bar moves the window", { 400, 120 }, { 440, 145 }, { 140, 125, 600, 400 } },
        { "the drag bar left of the undo button", { 108, 122 }, { 58, 102 }, { 50, 80, 600, 400 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // A new window for each case, since the drag before has changed the bounds.
        auto window = makeWindow();
        window->setBounds (100, 100, 600, 400);
        window->setVisible (true);
        ScreenMouse { *window }.drag (c.from, c.to);
        EXPECT_EQ (window->getBounds(), c.bounds);
    }
}

TEST_F (KeyEditorWinTest, TheChromeButtonsActOnAClick)
{
    auto window = makeWindow();
    window->setBounds (100, 100, 600, 400);
    window->setVisible (true);
    auto& hub = window->getHub();
    // Takes the button's centre in window coordinates at the time of the click, so the full-screen
    // button is also found after the window has changed its size.
    const auto click = [&] (juce::Component& button)
    {
        return quill::test::clickInPeer (*window, window->getLocalPoint (&button, button.getLocalBounds().getCentre()));
    };

    // One undo against two redos: with the same number of clicks, buttons wired the wrong way
    // round would give the same counts.
    ASSERT_TRUE (click (hub.getUndoButton()));
    ASSERT_TRUE (click (hub.getRedoButton()));
    ASSERT_TRUE (click (hub.getRedoButton()));
    EXPECT_EQ (noxara.undoCalls, 1);
    EXPECT_EQ (noxara.redoCalls, 2);
    EXPECT_EQ (hub.getRedoButton().getState(), UndoRedoButton::hovered) << "released under the pointer";

    ASSERT_TRUE (click (hub.getConfigButton()));
    EXPECT_EQ (noxara.appMessages, std::vector<int> ({ legacy::AppMsg::openConfiguration }));

    ASSERT_TRUE (click (hub.getMaximizeButton()));
    EXPECT_TRUE (window->isFullScreen());
    // Full screen covers the user area of the primary display, which leaves out space the desktop
    // reserves, such as a task bar.
    EXPECT_EQ (window->getBounds(), juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea);
    ASSERT_TRUE (click (hub.getMaximizeButton()));
    EXPECT_FALSE (window->isFullScreen());
    EXPECT_EQ (window->getBounds(), juce::Rectangle<int> (100, 100, 600, 400)) << "back where it was";
}

TEST_F (KeyEditorWinTest, SavedPreferencesRebuildTheAutomationTabs)
{
    auto window = makeWindow();
    auto& hub = window->getHub();
    // This test does not load the default preferences, so the lane configurations are read for the
    // first time by the refresh below.
    EXPECT_TRUE (hub.getAuToolbar().getTabs().empty()) << "the automation configuration was never read";

    hub.refreshPreferences();
    const auto shown = std::count_if (noxara.auMod.laneConfigs.begin(), noxara.auMod.laneConfigs.end(),
                                      [] (const auto& config) { return config.show; });
    // Without this, no lanes and no tabs would count as a match in the next check.
    EXPECT_GT (shown, 0);
    EXPECT_EQ ((long) hub.getAuToolbar().getTabs().size(), (long) shown);
}

TEST_F (KeyEditorWinTest, TheChromeLightsUpUnderThePointerAndTheHubLeavesTheGapsUnpainted)
{
    noxara.auMod.loadDefaultPref();
    auto window = makeWindow();
    window->setBounds (100, 100, 600, 400);
    window->setVisible (true);
    auto& hub = window->getHub();

    // Points of the hub's painting; the undo button's is beside its arrow. The gaps are the
    // top strip left of the undo button and the bottom strip between the velocity tab and
    // the configuration button (the body paints itself).
    const juce::Point<int> undoFill { 33, 12 }, closeFill { 572, 3 }, maximizeFill { 538, 5 },
        topGap { 5, 3 }, bottomGap { 300, 390 }, dragBar { 63, 20 };

    // The undo and full-screen buttons get lighter than their resting colour when hovered. The
    // close button is the other way about: darkened at rest, and in its plain base colour under
    // the pointer.
    struct Case
    {
        const char* name;
        juce::Component* hovered;  // null: the pointer is away
        juce::uint32 undo, close, maximize;
    };
    const auto red = juce::Colour (CloseButton::baseColour), grey = juce::Colour (MaximizeButton::baseColour);
    const Case cases[] {
        { "nothing hovered", nullptr, 0xffcccccc, red.darker (0.2f).getARGB(), grey.getARGB() },
        { "undo hovered", &hub.getUndoButton(), 0xffdddddd, red.darker (0.2f).getARGB(), grey.getARGB() },
        { "close hovered", &hub.getCloseButton(), 0xffcccccc, red.getARGB(), grey.getARGB() },
        { "full screen hovered", &hub.getMaximizeButton(), 0xffcccccc, red.darker (0.2f).getARGB(),
          grey.brighter (0.2f).getARGB() },
    };

    ScreenMouse mouse { *window };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // The window starts at (100, 100), so screen point (5, 5) is outside it and leaves no
        // button hovered.
        mouse.moveTo (c.hovered != nullptr ? c.hovered->getScreenBounds().getCentre() : juce::Point<int> { 5, 5 });
        const auto image = quill::test::paintComponent (hub);
        quill::test::saveArtifact (image, juce::String ("key-editor-hub-") + juce::String (c.name).replace (" ", "-"));

        // At a width of 600 the close button starts at x 570 and the full-screen button at 535, so
        // these points lie two or three pixels inside the buttons' corners.
        EXPECT_EQ (quill::test::argbAt (image, undoFill.x, undoFill.y), c.undo);
        EXPECT_EQ (quill::test::argbAt (image, closeFill.x, closeFill.y), c.close);
        EXPECT_EQ (quill::test::argbAt (image, maximizeFill.x, maximizeFill.y), c.maximize);
        EXPECT_EQ (quill::test::argbAt (image, dragBar.x, dragBar.y), 0xffccccccu);
        // The gaps must stay fully transparent in each hover state. The upper point is above the
        // drag bar, which starts at y 10; the lower one is below the body, which ends at 370.
        EXPECT_EQ (juce::Colour (quill::test::argbAt (image, topGap.x, topGap.y)).getAlpha(), 0);
        EXPECT_EQ (juce::Colour (quill::test::argbAt (image, bottomGap.x, bottomGap.y)).getAlpha(), 0);
    }
}

TEST_F (KeyEditorWinTest, TheFullScreenButtonsPictureFollowsTheWindow)
{
    auto window = makeWindow();
    window->setBounds (100, 100, 600, 400);
    window->setVisible (true);
    auto& button = window->getHub().getMaximizeButton();
    // Goes by the first image's size, so the two are expected to be equally large; additional
    // pixels in a larger second image would not be counted.
    const auto differingPixels = [] (const juce::Image& a, const juce::Image& b)
    {
        int count = 0;
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                count += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;
        return count;
    };

    // The button is painted before, during and after full screen, with no click, so the picture
    // has to follow the window's state and not the button's own presses.
    const auto framed = quill::test::paintComponent (button);
    window->setFullScreen (true);
    const auto full = quill::test::paintComponent (button);
    window->setFullScreen (false);
    const auto back = quill::test::paintComponent (button);

    // The margin of 20 pixels asks for a visibly different picture, not a few changed edge pixels.
    // The way back has to match exactly.
    EXPECT_GT (differingPixels (framed, full), 20) << "the inward corners while full screen";
    EXPECT_EQ (differingPixels (framed, back), 0);
}

} // namespace
} // namespace key_editor_win_gui_test
} // namespace
} // namespace nox
