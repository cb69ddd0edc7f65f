// The main tool's opening road in one process: picked in the stand-in host's menu, the tool
// fetches the selected passage through its real script, opens the key editor over it, and on
// closing keeps the view in the score and its own state on disk.
#include "engine/product/ProductMgr.h"
#include "engine/product/ProductRegistry.h"
#include "engine/comm/Comm.h"
#include "engine/platform/DialogService.h"
#include "products/nox/codecs/ScoreLoader.h"
#include "products/nox/model/KeyEditorState.h"
#include "products/nox/core/NoxState.h"
#include "products/nox/core/NoxTempoState.h"
#include "products/nox/editor/Noxara.h"
#include "products/nox/lanes/AuMod.h"
#include "products/nox/model/Staff.h"
#include "products/nox/model/StaffMetaData.h"
#include "products/nox/model/Transport.h"
#include "support/FakeActionSender.h"
#include "support/FakeNoxara.h"
#include "support/NoxaraRoad.h"
#include "support/NoxaraStandin.h"
#include "support/PeerInput.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace nox
{
namespace
{
namespace noxara_opening_test
{
using quill::test::NoxaraRoad;
using quill::test::pumpMessagesFor;
using quill::test::pumpMessagesUntil;
using quill::test::readBytes;

// Both host-side failures, no score open and nothing selected, are expected to show this same
// text. It is compared with all recorded boxes joined together, so a second box would fail the
// test too.
const juce::String noSelectionBox ("To launch Noxara, select a passage (one or more bars) first.");

// Builds the path anew at each call and touches nothing on disk, so a test can delete the file,
// close the editor and ask again whether it was written.
juce::File stateFile() { return quill::test::getTempFolder().getChildFile ("Noxara/nox-state.xml"); }
juce::File preferencesFile() { return quill::test::getKitRoot().getChildFile ("Preferences/Noxara/nox-preferences.xml"); }

// A road that does not open the editor by itself, which leaves time to set the mouse, the tempo
// tray or a server handler before the first retrieval. Passing false brings the welcome window in
// front of that retrieval.
NoxaraRoad::Options notOpened (bool welcomeFinished = true)
{
    NoxaraRoad::Options options;
    options.welcomeFinished = welcomeFinished;
    options.open = false;
    return options;
}

// The tool's model as the title, the bar count and each staff's name with its note count.
juce::StringArray modelSummary (Score& score)
{
    // Title and bar count come first, so an empty model still gives two lines. A score "T" of 12
    // bars with one staff "V" of 3 notes gives "T", "12", "V: 3".
    juce::StringArray lines { score.title, juce::String (score.getBarList().getNumChildren()) };
    // A staff without a note list counts as 0 notes, since a missing child comes back as an
    // invalid tree that has no children.
    for (const auto& staff : score.getStaffList())
        lines.add (staff[Staff::name].toString() + ": " + juce::String (staff.getChildWithName (Staff::NOTELIST).getNumChildren()));
    return lines;
}

// The same of the host's active score fetched straight from the script and decoded apart.
juce::StringArray modelSummaryOfADirectFetch (NoxaraRoad& road)
{
    // Sends the argument the tool sends while the tempo tray is hidden, but past the tool, and
    // decodes the result into a model of its own. The tool's model stays untouched and the
    // expected counts need not be written down by hand.
    const auto outcome = road.host->invoke (1, "NOX_Noxara", "retrieveScore",
                                            quill::test::NoxaraStandin::object ({ { "dataStr", "" }, { "includeTempoCurve", false } }));
    EXPECT_TRUE (outcome.succeeded()) << outcome.error.toString();
    quill::test::FakeNoxara apart;
    EXPECT_TRUE (score::io::ScoreLoader (apart.getScore(), apart.getTransport()).load (outcome.result["methodRes"], score::io::DecodeMode::full));
    return modelSummary (apart.getScore());
}

// What the tool's script writes into a score: its information text and the staff texts.
juce::String scoreContent (const standin::ScoreModel& model)
{
    // Each text object becomes a line "staff:bar:position text", for example "2:1:0 x". Other
    // kinds of object are left out, so a comparison of two results shows changed texts but not
    // changed notes.
    auto text = model.title + "\n" + model.otherInformation + "\n";
    for (const auto& staff : model.staves)
        for (const auto& bar : staff.bars)
            for (const auto& object : bar.objects)
                if (object->kind == standin::ScoreModel::Kind::text)
                    text << staff.number << ":" << object->barNumber << ":" << object->position << " " << object->text << "\n";
    return text;
}

// Looks in the first bar of each staff, at position 0, for texts carrying the "~[NOX]" mark. Each
// match is one entry, so a result of 4 for the quartet means one text a staff, provided no staff
// got two. A staff must have at least one bar, as front() needs one.
juce::StringArray staffMetadataTexts (const standin::ScoreModel& model)
{
    juce::StringArray texts;
    for (const auto& staff : model.staves)
        for (const auto& object : staff.bars.front().objects)
            if (object->kind == standin::ScoreModel::Kind::text && object->position == 0 && object->text.contains ("~[NOX]"))
                texts.add (juce::String (staff.number) + " " + object->text);
    return texts;
}

// Turns a list into one string, so that a failed comparison prints readable lines. An empty list
// gives an empty string, which is how "no box shown" is expressed further down.
juce::String joined (const juce::StringArray& lines)
{
    return lines.joinIntoString ("\n");
}

// The store requests the tool's script received, in order.
juce::String storesCalled (const NoxaraRoad& road)
{
    // Filtering by the prefix keeps retrievals, undos and play-line polls out of the comparison
    // while the order of the stores stays visible.
    juce::StringArray stores;
    for (const auto& method : road.methodsCalled())
        if (method.startsWith ("store"))
            stores.add (method);
    return joined (stores);
}

// Each staff's view as the editor would leave it: a height of its own.
void giveEveryStaffAHeight (Noxara& tool)
{
    // The loop variable is a copy, yet the height lands in the score, because copies of a value
    // tree share the same data. Tests call this before closing and then count one metadata text
    // for each staff in the host.
    for (auto staff : tool.getScore().getStaffList())
        Staff (staff).getOrCreateStaffMetaData().setProperty (StaffMetaData::keyEditorFixedHeight, 150, nullptr);
}

// Once the host answered this, it has run every request sent before.
void waitForTheHost (NoxaraRoad& road)
{
    // Relies on requests being answered in the order they were sent, so the answer to this poll
    // marks the end of the earlier ones.
    road.sendDataStr ("updatePlaybackLinePosition", "");
}

// Takes the width at the moment of the click, so it finds the button in a full-screen window as
// well; a window 640 wide is clicked at (625, 15). A failed assertion in here ends this helper,
// not the test that called it.
void clickCloseButton (KeyEditorWin& window)
{
    ASSERT_TRUE (quill::test::clickInPeer (window, { window.getWidth() - 15, 15 }));
}

// The pick has to survive the welcome window: nothing may reach the host before Continue, and
// afterwards the same pick must lead to exactly one retrieval and one open editor.
TEST (NoxaraOpeningGuiTest, AFirstOpeningWaitsForTheWelcomeThenOpensTheEditorAtTheMouseOverTheSelection)
{
    NoxaraRoad road (notOpened (false));
    auto& tool = road.getTool();
    // Set before the pick, because the new window takes its top left corner from the mouse: (130,
    // 90) becomes the bounds (130, 90, 600, 400) checked below. The short pump lets the move take
    // effect.
    juce::Desktop::setMousePosition ({ 130, 90 });
    pumpMessagesFor (50);

    road.pickInMenu();
    auto* welcome = tool.getWizardManager().getWindow();
    ASSERT_NE (welcome, nullptr);
    // That no request is sent can only be shown by giving one time to appear.
    pumpMessagesFor (300);
    EXPECT_TRUE (road.methodsCalled().isEmpty()) << road.methodsCalled().joinIntoString (", ");

    // Continue, at the place the welcome window's own test knows.
    ASSERT_TRUE (quill::test::clickInPeer (*welcome, { 462 + 58, 328 + 20 }));
    // The window comes after the host's reply has been handled, so it cannot be expected right
    // after the click.
    ASSERT_TRUE (pumpMessagesUntil ([&] { return road.getWindow() != nullptr; }, 10000));
    auto& window = *road.getWindow();

    ASSERT_EQ (road.argumentsOf ("retrieveScore").size(), 1);
    const auto argument = road.argumentsOf ("retrieveScore")[0];
    // The exact text is compared, so an added or renamed argument fails here. No curve is asked
    // for, which is why the load is still pending at the end of the test.
    EXPECT_EQ (juce::JSON::toString (argument, true), R"({"dataStr": "", "includeTempoCurve": false})");
    EXPECT_EQ (window.getBounds(), juce::Rectangle<int> (130, 90, 600, 400));
    EXPECT_TRUE (window.isVisible() && window.isAlwaysOnTop() && window.isOnDesktop());
    // The order matters as much as the calls: the stored view is restored before the centring and
    // scrolling and once more after them.
    EXPECT_EQ (joined (window.getKeyEditor().getCalls().order),
               "restoreUiState\ncenterContentVertically\nscrollToActiveRegion\nrestoreUiState");

    // The passage starts at bar 2; the model is the whole quartet.
    EXPECT_EQ (tool.getTransport().getPlayFromPoser().toString(), Poser (2, 0).toString());
    EXPECT_EQ (joined (modelSummary (tool.getScore())), joined (modelSummaryOfADirectFetch (road)));
    // The flag says that the model still lacks its tempo curve. With the tray hidden it stays up
    // and no request for the curve goes out.
    EXPECT_TRUE (tool.isTempoCurveLoadPending());
    EXPECT_TRUE (road.argumentsOf ("requestTempoCurve").isEmpty());
    road.expectNoErrors();
}

// The view makes a full round trip here: closing stores it in the host's score, and the next
// opening fetches that score again and reads the view back from it. It is done first with plain
// bounds, then with full screen.
TEST (NoxaraOpeningGuiTest, ClosingKeepsTheViewInTheScoreAndTheNextOpeningRestoresIt)
{
    // With the default options the editor is already open when the constructor returns.
    NoxaraRoad road;
    auto& tool = road.getTool();
    ASSERT_NE (road.getWindow(), nullptr);
    // A reference into the host's live score, so the checks after each close see what the script
    // has written since.
    const auto& hostModel = road.getHostScore().getModel();

    // A second pick closes without fetching.
    road.getWindow()->setBounds (100, 120, 640, 420);
    giveEveryStaffAHeight (tool);
    // Removed first, so that finding the file after the close proves this close wrote it.
    stateFile().deleteFile();
    ASSERT_TRUE (road.closeEditor());
    ASSERT_TRUE (road.waitForCalls ("storeAllStavesMetaData", 1));
    EXPECT_EQ (storesCalled (road), "storeScoreMetadata\nstoreAllStavesMetaData");
    EXPECT_EQ (road.argumentsOf ("retrieveScore").size(), 1);
    EXPECT_TRUE (stateFile().existsAsFile());
    // The store is counted before its text is sure to be in the model. Waiting for the end mark
    // lets the following checks read a finished block.
    ASSERT_TRUE (pumpMessagesUntil ([&] { return hostModel.otherInformation.contains ("[Noxara:END]"); }, 10000));
    EXPECT_TRUE (hostModel.otherInformation.contains ("[Noxara:BEGIN]")) << hostModel.otherInformation;
    EXPECT_TRUE (hostModel.otherInformation.contains ("windowState")) << hostModel.otherInformation;
    EXPECT_TRUE (hostModel.otherInformation.startsWith ("Second movement")) << "the user's text stays";
    // The staff texts come from the second store, so that request must have run before they are
    // counted.
    waitForTheHost (road);
    EXPECT_EQ (staffMetadataTexts (hostModel).size(), 4) << scoreContent (hostModel);

    // Reopened: where it was, without asking for the tempo curve.
    ASSERT_TRUE (road.openEditor());
    EXPECT_EQ (road.getWindow()->getBounds(), juce::Rectangle<int> (100, 120, 640, 420));

    // Full screen, closed by the window's own close button: the window goes only after the
    // click, and the next opening is full screen again.
    road.getWindow()->setFullScreen (true);
    // Becomes null once the component is deleted, which lets the test tell a window that is merely
    // hidden from one that is gone; a plain pointer would dangle here.
    juce::Component::SafePointer<juce::Component> closed (road.getWindow());
    clickCloseButton (*road.getWindow());
    // The tool gives up its window at once, while the component itself still lives until the click
    // has been handled.
    EXPECT_EQ (road.getWindow(), nullptr);
    EXPECT_TRUE (closed != nullptr && ! closed->isVisible()) << "hidden at once, deleted after the click";
    ASSERT_TRUE (pumpMessagesUntil ([&] { return closed == nullptr; }, 2000)) << "the window was deleted later";
    // The count runs over the whole road: the first close made store 1, this one makes store 2,
    // found at index 1 below.
    ASSERT_TRUE (road.waitForCalls ("storeScoreMetadata", 2));
    // JUCE starts the window state text of a full-screen window with "fs".
    EXPECT_TRUE (road.argumentsOf ("storeScoreMetadata")[1]["payload"].toString().contains ("fs"));

    ASSERT_TRUE (road.openEditor());
    EXPECT_TRUE (road.getWindow()->isFullScreen());
    // One retrieval for the first opening and one for each of the two reopenings; neither close
    // adds any.
    EXPECT_EQ (road.argumentsOf ("retrieveScore").size(), 3);
    EXPECT_TRUE (road.argumentsOf ("requestTempoCurve").isEmpty());
    EXPECT_EQ (tool.getScore().title, "Quartet in G");
    road.expectNoErrors();
}

// Covers the two ways to a fetch, the tray already shown at the opening and the tray switched on
// later, and then a fetch whose curve does not load. The pending flag tells success from failure;
// the overlay has to vanish in both.
TEST (NoxaraOpeningGuiTest, TheTempoCurveIsFetchedWhileTheTrayIsShownAndTheOverlayAlwaysGoes)
{
    // Shown at the opening: the retrieval asks for the curve, and the open window fetches it.
    {
        NoxaraRoad road (notOpened());
        // Must be set before the opening, since the retrieval takes its includeTempoCurve argument
        // from this state.
        road.getTool().getNoxState().getOrCreateTempoState().setShow (NoxTempoState::Show::showTempo);
        ASSERT_TRUE (road.openEditor());
        EXPECT_TRUE ((bool) road.argumentsOf ("retrieveScore")[0]["includeTempoCurve"]);
        ASSERT_TRUE (road.waitForCalls ("requestTempoCurve", 1));
        ASSERT_TRUE (pumpMessagesUntil ([&] { return ! road.getWindow()->getKeyEditor().isTempoCurveLoadingOverlayVisible(); }));
        // Waiting for a hidden overlay would also succeed if it had never appeared, so the counter
        // has to prove that it was shown once.
        EXPECT_EQ (road.getWindow()->getKeyEditor().getCalls().tempoCurveLoadingOverlayShown, 1);
        EXPECT_FALSE (road.getTool().isTempoCurveLoadPending());
        road.expectNoErrors();
    }

    // Switched on later: fetched with a void argument; a curve that cannot be loaded leaves
    // the flag, and the overlay goes all the same.
    NoxaraRoad road (notOpened());
    auto& tool = road.getTool();
    auto tempoState = tool.getNoxState().getOrCreateTempoState();
    // Set outright, so that this part does not depend on the state left by the road above, which
    // ran with the tray shown.
    tempoState.setShow (NoxTempoState::Show::hidden);
    ASSERT_TRUE (road.openEditor());
    auto& editor = road.getWindow()->getKeyEditor();
    // A curve still outstanding is what makes the later switch send a request.
    ASSERT_TRUE (tool.isTempoCurveLoadPending());
    tempoState.setShow (NoxTempoState::Show::showTempo);
    ASSERT_TRUE (road.waitForCalls ("requestTempoCurve", 1));
    EXPECT_TRUE (road.argumentsOf ("requestTempoCurve")[0].isVoid());
    ASSERT_TRUE (pumpMessagesUntil ([&] { return ! tool.isTempoCurveLoadPending(); }));
    EXPECT_FALSE (editor.isTempoCurveLoadingOverlayVisible());
    EXPECT_FALSE (tool.getScore().getOrCreateTempoCurve().findNodesIncl (Poser (1, 0), Poser (9, 0)).empty()) << "the quartet's drawn node";

    // Hidden again, a retrieval leaves the curve pending; the next fetch fails to load.
    tempoState.setShow (NoxTempoState::Show::hidden);
    // Loads the score once more without its curve, which raises the pending flag again and so
    // prepares a second fetch.
    tool.retrieveScore ({});
    ASSERT_TRUE (pumpMessagesUntil ([&] { return tool.isTempoCurveLoadPending(); }));
    // From here on this method is answered by the lambda and no longer by the script. The curve it
    // returns has a start level and nothing else, which the tool does not accept.
    road.server.setHandler ("NOX_Noxara", "requestTempoCurve", [] (const standin::HostServer::Invocation&)
    {
        return standin::HostServer::Reply::value (quill::test::NoxaraStandin::object (
            { { "tempoCurve", quill::test::NoxaraStandin::object ({ { "startLevel", 90 } }) } }));
    });
    // The successful fetch above has already raised this counter, so the check below compares with
    // the value from before and expects one more.
    const auto shownBefore = editor.getCalls().tempoCurveLoadingOverlayShown;
    tempoState.setShow (NoxTempoState::Show::showTempo);
    ASSERT_TRUE (road.waitForCalls ("requestTempoCurve", 2));
    ASSERT_TRUE (pumpMessagesUntil ([&] { return ! editor.isTempoCurveLoadingOverlayVisible(); }));
    EXPECT_EQ (editor.getCalls().tempoCurveLoadingOverlayShown, shownBefore + 1);
    // A failed load must not pass for a finished one, so the flag stays up.
    EXPECT_TRUE (tool.isTempoCurveLoadPending());
    road.expectNoErrors();
}
// The rename is made on both sides so that undo and redo show as a change of the cello's name in
// the editor's model, while the window state, written only in the editor, must come through the
// reload.
TEST (NoxaraOpeningGuiTest, UndoAndRedoReloadTheListedStavesAndKeepTheView)
{
    NoxaraRoad road;
    auto& tool = road.getTool();
    auto editorState = tool.getScore().getOrCreateScoreMetaData().getOrCreateKeyEditorState();
    editorState.tree.setProperty (KeyEditorState::windowState, "10 20 600 400", nullptr);
    // Reads the name anew at each call, as the waits below need. Staff numbers start at 1, so
    // staff 4 here is index 3 in the host's list of staves.
    auto celloName = [&] { return tool.getScore().getStaff (4)[Staff::name].toString(); };

    // A change in the host: the cello renamed there and in the editor.
    road.sendDataStr ("setTrackProps", "staffIndex:4|name:Cello X|shortName:Vc.");
    // Without this the editor would still hold "Violoncello", and the wait after the undo would
    // end before any reply had come.
    tool.getScore().getStaff (4).setProperty (Staff::name, "Cello X", nullptr);
    ASSERT_TRUE (tool.isTempoCurveLoadPending());

    tool.sendUndo();
    ASSERT_TRUE (pumpMessagesUntil ([&] { return celloName() == "Violoncello"; }, 10000)) << celloName();
    // The request names the staves to reload, here the quartet's four, counted from 1.
    EXPECT_EQ (juce::JSON::toString (road.argumentsOf ("undo")[0], true),
               R"({"refreshStaffNumList": [1, 2, 3, 4], "includeTempoCurve": false})");
    EXPECT_EQ (joined (road.host->getDesk().commands), "undo");
    EXPECT_FALSE (tool.isTempoCurveLoadPending());
    EXPECT_EQ (editorState.tree[KeyEditorState::windowState].toString(), "10 20 600 400") << "the view is kept";

    tool.sendRedo();
    ASSERT_TRUE (pumpMessagesUntil ([&] { return celloName() == "Cello X"; }, 10000)) << celloName();
    EXPECT_EQ (road.getHostScore().getModel().staves[3].fullName, "Cello X");
    road.expectNoErrors();
}

// The editor holds the quartet while the lead sheet is the active score. An undo must then leave
// both alone: the editor's model is not reloaded, and the host gets no undo command.
TEST (NoxaraOpeningGuiTest, UndoWithAnotherScoreActiveChangesNothing)
{
    NoxaraRoad road;
    auto& tool = road.getTool();
    // The title is kept beside the tree, so it is checked on its own further down.
    const auto before = tool.getScore().tree.toXmlString();
    ASSERT_TRUE (tool.isTempoCurveLoadPending());
    road.openSample ("lead-sheet.json");

    tool.sendUndo();
    ASSERT_TRUE (road.waitForCalls ("undo", 1));
    // A request sent after the undo is answered after it.
    road.sendDataStr ("updatePlaybackLinePosition", "");
    EXPECT_EQ (tool.getScore().tree.toXmlString(), before);
    EXPECT_EQ (tool.getScore().title, "Quartet in G");
    EXPECT_TRUE (tool.isTempoCurveLoadPending());
    // The script received the request but passed no command on, so the lead sheet has not been
    // undone by mistake.
    EXPECT_TRUE (road.host->getDesk().commands.isEmpty());
    road.expectNoErrors();
}

TEST (NoxaraOpeningGuiTest, TheConfigurationWindowLowersAndReRaisesTheEditorAndASaveRefreshesIt)
{
    NoxaraRoad road;
    auto& tool = road.getTool();
    auto& window = *road.getWindow();

    // Kind 2 without a configuration window still raises the editor.
    window.setAlwaysOnTop (false);
    tool.onAppMsg (legacy::AppMsg { legacy::AppMsg::closeConfiguration });
    EXPECT_TRUE (window.isAlwaysOnTop());

    tool.onAppMsg (legacy::AppMsg { legacy::AppMsg::openConfiguration });
    ASSERT_NE (tool.getConfigWin(), nullptr);
    // An editor kept on top could cover the configuration window.
    EXPECT_FALSE (window.isAlwaysOnTop());

    // Saving makes the editor re-read the preferences.
    tool.getAuMod().clearLaneConfigs();
    ASSERT_TRUE (quill::test::clickInPeer (*tool.getConfigWin(), { 430 + 75, 610 + 15 }));
    pumpMessagesFor (100);
    EXPECT_FALSE (tool.getAuMod().laneConfigs.empty());
    // The save itself raises the editor; the test sends no closing message for it.
    EXPECT_TRUE (window.isAlwaysOnTop());
    road.expectNoErrors();
}

// The view belongs to the score, not to the tool. The quartet's bounds are chosen to differ from
// the defaults in position and size, so carrying them over to the lead sheet would show at once.
TEST (NoxaraOpeningGuiTest, AScoreWithoutStoredViewOpensAtTheMouseAfterAnother)
{
    NoxaraRoad road;
    road.getWindow()->setBounds (50, 60, 700, 450);
    ASSERT_TRUE (road.closeEditor());
    // Both stores have to reach the host while the quartet is still the active score.
    ASSERT_TRUE (road.waitForCalls ("storeAllStavesMetaData", 1));

    road.openSample ("lead-sheet.json");
    juce::Desktop::setMousePosition ({ 300, 200 });
    pumpMessagesFor (50);
    ASSERT_TRUE (road.openEditor());
    EXPECT_EQ (road.getTool().getScore().title, "Round 'Midnight Blues");
    EXPECT_EQ (road.getWindow()->getBounds(), juce::Rectangle<int> (300, 200, 600, 400));
    road.expectNoErrors();
}

// The first opening puts the window at the mouse, moved in as far as needed to lie whole on
// the screen, so its close and full-screen buttons stay in reach.
TEST (NoxaraOpeningGuiTest, AFirstOpeningNearTheScreensEdgeLiesWholeOnTheScreen)
{
    const auto screen = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea;
    // The largest left and top at which a window of 600 by 400 still fits. On an area of 1920 by
    // 1080 starting at (0, 0) they are 1320 and 680, so a mouse at x 1880 gives a window at x
    // 1320.
    const auto right = screen.getRight() - 600, bottom = screen.getBottom() - 400;
    struct Case
    {
        const char* what;
        juce::Point<int> mouse;
        juce::Point<int> topLeft;
    };
    // Each edge is tried alone and then both together, so a correction on one axis that disturbs
    // the other is noticed. The corner case steps back by one pixel because a rectangle's bottom
    // right lies just outside it.
    const Case cases[] = {
        { "room enough", { 130, 90 }, { 130, 90 } },
        { "near the right edge", { screen.getRight() - 40, 120 }, { right, 120 } },
        { "near the bottom edge", { 300, screen.getBottom() - 10 }, { 300, bottom } },
        { "in the bottom right corner", screen.getBottomRight() - juce::Point<int> (1, 1), { right, bottom } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // A new road for each case, as bounds stored in the score by an earlier close would take
        // precedence over the mouse.
        NoxaraRoad road (notOpened());
        juce::Desktop::setMousePosition (c.mouse);
        // Opening before the move has taken effect would place the window at the previous case's
        // position.
        ASSERT_TRUE (pumpMessagesUntil ([&] { return juce::Desktop::getMousePosition() == c.mouse; }));
        ASSERT_TRUE (road.openEditor());
        EXPECT_EQ (road.getWindow()->getBounds(), juce::Rectangle<int> (c.topLeft.x, c.topLeft.y, 600, 400));
    }
}

// No close comes before the quit, so shutting the products down must itself do what a close does:
// send both stores in the usual order and write the files.
TEST (NoxaraOpeningGuiTest, QuittingWithTheEditorOpenDeliversBothStoresAndWritesTheFiles)
{
    NoxaraRoad road;
    // Unusual numbers, found again below as the text "70 80 620 410" in the host's score.
    road.getWindow()->setBounds (70, 80, 620, 410);
    giveEveryStaffAHeight (road.getTool());
    stateFile().deleteFile();
    preferencesFile().deleteFile();

    // The kernel's quit, in its order.
    road.kit.getComm()->beginShutDown();
    // Has to come between the two calls on the link: the products send their last stores here, and
    // these still need a link to leave by.
    road.kit.getProductMgr().shutDownAllProducts();
    road.kit.getComm()->shutDown();

    EXPECT_TRUE (stateFile().existsAsFile());
    EXPECT_TRUE (preferencesFile().existsAsFile());
    ASSERT_TRUE (road.waitForCalls ("storeAllStavesMetaData", 1));
    EXPECT_EQ (storesCalled (road), "storeScoreMetadata\nstoreAllStavesMetaData");
    const auto& hostModel = road.getHostScore().getModel();
    // The host goes on working after the tool has shut down, so its model is awaited and not read
    // at once.
    ASSERT_TRUE (pumpMessagesUntil ([&] { return staffMetadataTexts (hostModel).size() == 4; }, 10000)) << scoreContent (hostModel);
    EXPECT_TRUE (hostModel.otherInformation.contains ("70 80 620 410")) << hostModel.otherInformation;
    road.expectNoErrors();
}

// Hands a closed window's stores to the host link: at that moment "nox-state.xml" must not be
// written yet.
struct StateFileWatchingSender : quill::test::FakeActionSender
{
    void sendAction (juce::StringRef internalName, WebSocketAction& action, bool pressureLimited) override
    {
        // Looks at the disk before passing the action on, so the entry describes the moment of
        // sending.
        stateFileExisted.push_back (stateFile().existsAsFile());
        FakeActionSender::sendAction (internalName, action, pressureLimited);
    }

    // One entry for each action in sending order. Clearing the sent list does not clear this one.
    std::vector<bool> stateFileExisted;
};

// Runs without a host link: the script's reply is fetched directly and given to the tool, and the
// sender records what would go out. That allows the order of sending and file writing to be
// observed within one call.
TEST (NoxaraOpeningGuiTest, ClosingAndQuittingHandBothStoresOverBeforeTheStateFileIsWritten)
{
    for (const bool quitting : { false, true })
    {
        SCOPED_TRACE (quitting ? "quitting" : "closing");
        quill::test::NoxaraStandin standin;
        standin.openSample ("string-quartet.json");
        const auto reply = standin.call ("retrieveScore", quill::test::NoxaraStandin::object ({ { "dataStr", "" }, { "includeTempoCurve", false } }));

        StateFileWatchingSender sender;
        ProductRegistry registry;
        ProductMgr mgr (sender, registry);
        auto& tool = *dynamic_cast<Noxara*> (mgr.getOrCreateProduct ("NOX"));
        // The window is opened from the callback, after the reply has been loaded, and it is there
        // when the call returns; no messages need pumping.
        tool.retrieveScoreHandleReply (reply, false, [&] { tool.showKeyEditorWin(); });
        ASSERT_NE (tool.getKeyEditorWin(), nullptr);

        // Also true when there was no file, so after this line the file is known to be absent in
        // both passes.
        ASSERT_TRUE (stateFile().deleteFile());
        sender.sent.clear();
        if (quitting)
            mgr.shutDownAllProducts();
        else
            tool.closeKeyEditorWin();

        // Asserted, because the next lines index both entries.
        ASSERT_EQ (sender.sent.size(), 2u);
        EXPECT_EQ (sender.sent[0].method, "storeScoreMetadata");
        EXPECT_EQ (sender.sent[1].method, "storeAllStavesMetaData");
        for (const auto& sent : sender.sent)
            EXPECT_FALSE (sent.pressureLimited || sent.hasCallback) << sent.method;
        // Exactly two entries, both false: the file was absent at each store, and since this list
        // is not cleared, nothing had been sent during the opening either.
        EXPECT_EQ (sender.stateFileExisted, std::vector<bool> ({ false, false }));
        EXPECT_TRUE (stateFile().existsAsFile());
        mgr.shutDownAllProducts();
    }
}

// The failure roads: the script fails, or the reply is not score data.
enum class Failure { noScoreOpen, nothingSelected, noReply, textReply, otherShape };

// One way for the retrieval to fail, with what the user is expected to see of it.
struct FailureCase
{
    const char* name;
    Failure failure;
    // Whether the host shows its box asking for a selection. The application's own dialogs are
    // expected in none of the cases.
    bool hostShowsBox;
    // Whether the editor opens in spite of the failure, over the model as it was before.
    bool windowOpens;
};

// Only a missing reply keeps the window closed. A reply of the wrong kind still opens it, and so
// do the two failures inside the script.
const FailureCase failureCases[] {
    { "no score open", Failure::noScoreOpen, true, true },
    { "nothing selected", Failure::nothingSelected, true, true },
    { "no reply", Failure::noReply, false, false },
    { "a text reply", Failure::textReply, false, true },
    { "an object of another shape", Failure::otherShape, false, true },
};

// Keeps the order of the given list, so two results can be compared as joined text.
juce::StringArray contentOf (const std::vector<std::shared_ptr<standin::SimulatedScore>>& scores)
{
    juce::StringArray contents;
    for (const auto& score : scores)
        contents.add (scoreContent (score->getModel()));
    return contents;
}

// Each failure runs twice, on an empty model and on one that already holds the quartet, which
// makes ten passes. A pass takes a snapshot, provokes the failure, compares, closes, and then
// shows that an ordinary opening works again.
TEST (NoxaraOpeningGuiTest, AFailedOpeningChangesNothingAndTheNextOneWorks)
{
    juce::StringArray applicationBoxes;
    // Records the application's dialogs and answers them as confirmed, so none can wait for a
    // user.
    platform::DialogService::setInterceptorForTesting ([&] (const platform::DialogService::Request& request)
    {
        applicationBoxes.add (request.message);
        return platform::DialogService::Answer::confirmed;
    });

    for (const auto& c : failureCases)
    {
        for (const bool afterSuccess : { false, true })
        {
            SCOPED_TRACE (juce::String (c.name) + (afterSuccess ? ", after a successful opening" : ", on a fresh run"));
            NoxaraRoad road (notOpened());
            auto& tool = road.getTool();
            if (afterSuccess)
            {
                ASSERT_TRUE (road.openEditor());
                ASSERT_TRUE (road.closeEditor());
                ASSERT_TRUE (road.waitForCalls ("storeAllStavesMetaData", 1));
                // The stores of this close write into the score; unfinished, they would show up as
                // a change against the snapshot below.
                waitForTheHost (road);
            }

            // Made first: a window painting an empty model makes its empty lists, and its body
            // the tempo curve, the hit point list and the camera at the default zoom.
            tool.getScore().getStaffList();
            tool.getScore().getBarList();
            tool.getScore().getOrCreateHitPointList();
            tool.getScore().getOrCreateTempoCurve().getOrCreateCoreSt();
            auto camera = tool.getScore().getOrCreateScoreMetaData().getOrCreateKeyEditorState().getOrCreateCameraState();
            // Filled in only where missing, so a view loaded from the quartet keeps its own
            // values.
            if (! camera.tree.hasProperty (CameraState::zoomX))
                camera.tree.setProperty (CameraState::zoomX, CameraState::defaultZoomX, nullptr);
            if (! camera.tree.hasProperty (CameraState::scrollX))
                camera.tree.setProperty (CameraState::scrollX, 0.0f, nullptr);
            const auto model = tool.getScore().title + tool.getScore().tree.toXmlString();
            const auto state = readBytes (stateFile());
            const auto preferences = readBytes (preferencesFile());
            // Held here, so that closed scores stay readable.
            const auto everyScore = road.host->getDesk().getScores();
            const auto scores = contentOf (everyScore);
            auto& records = road.host->getRecords();
            // Starts the count afresh, so the comparison below sees just the boxes of this
            // failure.
            records.messageBoxes.clear();
            // A copy, since one of the cases empties the selection and it has to be put back
            // later.
            const auto selection = road.getHostScore().getModel().selection;

            // The first two cases change the host and let the real script fail; the other three
            // replace the script's answer.
            switch (c.failure)
            {
                case Failure::noScoreOpen:
                    for (const auto& score : everyScore)
                        road.host->getDesk().close (*score);
                    break;
                case Failure::nothingSelected:
                    road.getHostScore().getModel().selection = {};
                    break;
                case Failure::noReply:
                case Failure::textReply:
                case Failure::otherShape:
                    road.server.setHandler ("NOX_Noxara", "retrieveScore", [failure = c.failure] (const standin::HostServer::Invocation&)
                    {
                        using Reply = standin::HostServer::Reply;
                        if (failure == Failure::noReply)
                            return Reply::none();
                        if (failure == Failure::textReply)
                            return Reply::value ("no score data");
                        // Title and bar list look right and only the staff list is a text. The
                        // reply must be refused as a whole: had the title "Other" been taken over,
                        // the model comparison below would fail.
                        return Reply::value (quill::test::NoxaraStandin::object (
                            { { "title", "Other" }, { "barList", juce::Array<juce::var>() }, { "staffList", "none" } }));
                    });
                    break;
            }

            // Zero on a fresh run but one after a successful opening, so the wait below has to
            // count from here.
            const auto retrievals = road.argumentsOf ("retrieveScore").size();
            road.pickInMenu();
            ASSERT_TRUE (road.waitForCalls ("retrieveScore", retrievals + 1));
            if (c.windowOpens)
                EXPECT_TRUE (pumpMessagesUntil ([&] { return road.getWindow() != nullptr; }, 10000));
            else
                pumpMessagesFor (500);
            EXPECT_EQ (road.getWindow() != nullptr, c.windowOpens);

            EXPECT_EQ (joined (records.messageBoxes), c.hostShowsBox ? noSelectionBox : juce::String());
            EXPECT_TRUE (applicationBoxes.isEmpty()) << applicationBoxes.joinIntoString ("\n");
            EXPECT_EQ (tool.getScore().title + tool.getScore().tree.toXmlString(), model);
            EXPECT_EQ (readBytes (stateFile()), state);
            EXPECT_EQ (readBytes (preferencesFile()), preferences);
            EXPECT_EQ (joined (contentOf (everyScore)), joined (scores));

            // Closing writes only into the score the model came from: none on a fresh run.
            const auto stores = road.argumentsOf ("storeScoreMetadata").size();
            if (road.getWindow() != nullptr)
            {
                ASSERT_TRUE (road.closeEditor());
            }
            pumpMessagesFor (200);
            // A fresh model came from no score, so closing may store nothing. After a successful
            // opening this is not checked, as the model then belongs to the quartet.
            if (! afterSuccess)
            {
                EXPECT_EQ (road.argumentsOf ("storeScoreMetadata").size(), stores);
                EXPECT_EQ (joined (contentOf (everyScore)), joined (scores));
            }

            // Put right, the next pick opens the editor over the quartet.
            if (c.failure == Failure::noScoreOpen)
                road.openSample ("string-quartet.json");
            else
                road.getHostScore().getModel().selection = selection;
            // Hands the method back to the real script. In the two host cases nothing had been
            // replaced, and this changes nothing for them.
            road.server.setHandler ("NOX_Noxara", "retrieveScore", [&road] (const standin::HostServer::Invocation& invocation)
            {
                return road.host->answer (invocation);
            });
            ASSERT_TRUE (road.openEditor());
            // The failure must leave no trace: the model has to equal a direct fetch again,
            // whatever it held before.
            EXPECT_EQ (joined (modelSummary (tool.getScore())), joined (modelSummaryOfADirectFetch (road)));
            road.expectNoErrors();
            applicationBoxes.clear();
        }
    }
    platform::DialogService::setInterceptorForTesting ({});
}
} // namespace noxara_opening_test
} // namespace
} // namespace nox
