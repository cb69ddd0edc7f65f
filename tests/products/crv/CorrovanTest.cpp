/*
 * Tests the tool's logic without a real window or host. A recording window replaces the real one,
 * a fake sender keeps each request with its response callback, and an interceptor collects dialog
 * texts. A test clicks or drops through the window, answers a request with reply(), then compares
 * the state tree, the window's log and the alerts. The log is compared as one string, so the order
 * of the tool's calls matters as much as the calls themselves.
 */
#include "products/crv/Corrovan.h"

#include "engine/product/ProductMgr.h"
#include "engine/product/ProductRegistry.h"
#include "engine/platform/DialogService.h"
#include "products/crv/MidiFileImport.h"
#include "products/crv/MidiFixtures.h"
#include "support/FakeActionSender.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace
{
namespace corrovan_test
{
using crv::State;
using crv::TransferMode;
using Status = GadgetLed::Status;

// Stands in for the tool window: records the tool's calls, and follows the state tree as the
// window does, re-reading the active clip (lamp lit or dark) whenever the mode changes.
class RecordingWindow : public crv::ICrvWindow, private juce::ValueTree::Listener
{
public:
    explicit RecordingWindow (State s) : state (s), tree (s.getTree()) { tree.addListener (this); }
    ~RecordingWindow() override { tree.removeListener (this); }

    void clearMidiClip() override
    {
        log.add ("clear");
        // Emptying the clips adds nothing to the log, as the listener below reacts to the mode
        // alone.
        state.setExportChipContentVar ({});
        state.setImportChipContentVar ({});
    }
    void setClipStatusLed (Status status) override { log.add ("led " + juce::String ((int) status)); }
    void setExportClip (const juce::var&) override { log.add ("export"); }
    void setImportClip (const juce::var&) override { log.add ("import"); }
    // The bare name keeps the log independent of the temporary folder.
    void notifyImportFileLoaded (const juce::File& file) override { log.add ("loaded " + file.getFileName()); }
    void syncImportFileWatcher() override { log.add ("sync"); }
    Gadget2* getGadget() override { return nullptr; }
    void setCloseCallback (std::function<void()> callback) override { close = std::move (callback); }

    // Only the lamp: what the user sees of it in turn.
    juce::StringArray lamp() const
    {
        // Turns log entries into lamp values: clearing counts as 0 and a shown clip as 1. The log
        // "clear,led 2,led 0,export" gives 0, 2, 0, 1.
        juce::StringArray seen;
        for (const auto& entry : log)
            if (entry.startsWith ("led"))
                seen.add (entry.fromFirstOccurrenceOf (" ", false, false));
            else if (entry == "clear")
                seen.add ("0");
            else if (entry == "export" || entry == "import")
                seen.add ("1");
        return seen;
    }

    juce::StringArray log;
    std::function<void()> close;

private:
    // A ValueTree reports a property only when its value changes, so writing the same mode again
    // logs nothing.
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& key) override
    {
        if (key == State::transferMode)
            log.add (state.getActiveChipContentVar().isObject() ? "led 1" : "led 0");
    }

    State state;
    // JUCE ties a listener to the ValueTree object it was added to, not to the shared data, so
    // this member has to live as long as the listening does.
    juce::ValueTree tree;
};

struct CorrovanTest : ::testing::Test
{
    quill::test::FakeActionSender sender;
    ProductRegistry registry;
    // Built from the sender and the registry, so it is declared after them and destroyed before
    // them.
    ProductMgr mgr { sender, registry };
    juce::StringArray alerts;
    // Borrowed: the tool owns the window, and this pointer dangles once the tool closes it or
    // shuts down.
    RecordingWindow* window = nullptr;
    juce::File stateFile = quill::test::getTempFolder().getChildFile ("Corrovan/Corrovan.xml");

    void SetUp() override
    {
        // Answers each dialog with "confirmed" and keeps its message, so a test never waits for a
        // user.
        platform::DialogService::setInterceptorForTesting ([this] (const platform::DialogService::Request& r) {
            alerts.add (r.message);
            return platform::DialogService::Answer::confirmed;
        });
    }

    void TearDown() override
    {
        // Shutting down writes the state file, so the file can only be deleted afterwards. The
        // interceptor stays until then to catch any late dialog.
        mgr.shutDownAllProducts();
        platform::DialogService::setInterceptorForTesting ({});
        stateFile.deleteFile();
    }

    crv::Corrovan& tool()
    {
        return *static_cast<crv::Corrovan*> (mgr.getOrCreateProduct (crv::Corrovan::productCode));
    }

    // The tool, opened with a recording window.
    crv::Corrovan& opened()
    {
        auto& t = tool();
        // The factory must be in place before the trigger message, which is what makes the tool
        // create its window.
        t.setWindowFactoryForTesting ([this] (State s) {
            auto w = std::make_unique<RecordingWindow> (s);
            window = w.get();
            return w;
        });
        t.processHostMessageStr ("USER_TRIGGER", "");
        // EXPECT and not ASSERT, because ASSERT returns without a value and this method has to
        // return the tool.
        EXPECT_NE (window, nullptr);
        return t;
    }

    // A fresh State over the tool's own tree, so what a test sets through it is seen by the tool
    // and the window.
    State state() { return State (tool().getState()); }

    // Plays the host's answer to request number index, counted from 0 in sending order. The same
    // request can be answered repeatedly. A failed ASSERT leaves only this helper, not the calling
    // test.
    void reply (size_t index, const juce::var& value)
    {
        ASSERT_LT (index, sender.sent.size());
        ASSERT_TRUE (sender.sent[index].onResponse != nullptr);
        sender.sent[index].onResponse (value);
    }

    juce::File midiFile (const juce::String& name, int pitch)
    {
        // Track 1 is empty; track 2 holds one note from tick 0 to 480, which is one quarter note
        // at 480 ticks per quarter. An import therefore gives one staff with one note.
        return crv::test::csvToMidi (name, "0, 0, Header, 1, 2, 480\n1, 0, Start_track\n1, 0, End_track\n2, 0, Start_track\n"
                                           "2, 0, Note_on_c, 0, " + juce::String (pitch) + ", 90\n2, 480, Note_off_c, 0, "
                                           + juce::String (pitch) + ", 0\n2, 480, End_track\n0, 0, End_of_file");
    }
};

const char* const scorePayloadJson = R"({"success": true, "title": "T", "barList": [{"barNumber": 1, "meter": "4/4", "length": 1024}],
  "staffList": [{"header": {"staffNum": 1}, "staffBarList": []}]})";

TEST_F (CorrovanTest, AReplyWithoutSuccessIsTheExportClip)
{
    auto& t = opened();
    // Present only to show that a fetch empties the import clip too.
    state().setImportChipContentVar (juce::JSON::parse (R"({"staffList": []})"));
    window->onMainButtonClicked();

    ASSERT_EQ (sender.sent.size(), 1u);
    EXPECT_EQ (sender.sent[0].internalName, "Corrovan");
    EXPECT_EQ (sender.sent[0].method, "fetchMidi");
    EXPECT_FALSE (sender.sent[0].pressureLimited);
    EXPECT_EQ (juce::JSON::toString (sender.sent[0].arg, true), R"({"includeAutomation": true})");

    auto payload = juce::JSON::parse (scorePayloadJson);
    // The var refers to a shared object, so this changes payload itself, and the comparison below
    // uses the shortened form.
    payload.getDynamicObject()->removeProperty ("success");
    reply (0, payload);
    EXPECT_EQ (state().getTransferMode(), TransferMode::Export);
    EXPECT_EQ (juce::JSON::toString (state().getExportChipContentVar()), juce::JSON::toString (payload));
    EXPECT_TRUE (state().getImportChipContentVar().isVoid());
    // The mode is written for the first time, and the window re-reads the emptied clip.
    EXPECT_EQ (window->log.joinIntoString (","), "clear,led 2,led 0,export");
    EXPECT_TRUE (alerts.isEmpty());

    // The setting is read for each request: the first one carried true, the next one carries
    // false.
    state().setIncludeAutomation (false);
    window->onFullScoreClicked();
    EXPECT_EQ (sender.sent[1].method, "fetchFullScoreMidi");
    EXPECT_EQ (juce::JSON::toString (sender.sent[1].arg, true), R"({"includeAutomation": false})");
    (void) t;
}

TEST_F (CorrovanTest, FailedFetchesDarkenTheLampAndSayWhy)
{
    // The alert text is the first non-empty one of "error", "message" and the general sentence. A
    // reply that is no object gets the general sentence, and a success of 0 counts as false.
    const std::pair<const char*, const char*> cases[] {
        { "", "Could not fetch MIDI from Sibelius." },
        { "\"a text\"", "Could not fetch MIDI from Sibelius." },
        { "[1, 2]", "Could not fetch MIDI from Sibelius." },
        { R"({"success": false, "error": "Select a passage (one or more bars) first."})", "Select a passage (one or more bars) first." },
        { R"({"success": false, "error": "", "message": "Busy"})", "Busy" },
        { R"({"success": false, "message": "Busy"})", "Busy" },
        { R"({"success": false, "error": "", "message": ""})", "Could not fetch MIDI from Sibelius." },
        { R"({"success": false})", "Could not fetch MIDI from Sibelius." },
        { R"({"success": 0, "error": "zero"})", "zero" },
    };
    opened();
    // Writing the mode before the log is cleared keeps a first-time mode change from adding a lamp
    // entry, so "led 0" below comes from the failure.
    state().setTransferMode (TransferMode::Export);
    for (const auto& [json, text] : cases)
    {
        alerts.clear();
        window->log.clear();
        window->onMainButtonClicked();
        reply (sender.sent.size() - 1, juce::JSON::parse (json));
        EXPECT_EQ (alerts.joinIntoString ("|"), text) << json;
        EXPECT_EQ (window->log.joinIntoString (","), "clear,led 2,led 0") << json;
        EXPECT_TRUE (state().getExportChipContentVar().isVoid()) << json;
    }
}

TEST_F (CorrovanTest, AFetchStartedInImportModeShowsYellowDarkThenLit)
{
    opened();
    state().setTransferMode (TransferMode::Import);
    state().setImportChipContentVar (juce::JSON::parse (R"({"staffList": []})"));
    window->log.clear();

    window->onFullScoreClicked(); // the main button would paste in this mode
    EXPECT_EQ (sender.sent.back().method, "fetchFullScoreMidi");
    reply (0, juce::JSON::parse (scorePayloadJson));
    // The clearing gives 0 and the pending fetch 2. The change to Export then finds no clip yet
    // and gives 0, and the export clip gives 1.
    EXPECT_EQ (window->lamp().joinIntoString (","), "0,2,0,1");

    // A second fetch while one is pending: the last reply to arrive stays.
    window->onMainButtonClicked();
    window->onMainButtonClicked();
    // Requests 1 and 2 are both open. The newer is answered first, so the older one's reply
    // overwrites it.
    reply (2, juce::JSON::parse (R"({"title": "second"})"));
    reply (1, juce::JSON::parse (R"({"title": "first"})"));
    EXPECT_EQ (state().getExportChipContentVar()["title"].toString(), "first");
}

TEST_F (CorrovanTest, TheModeDecidesWhatTheMainButtonDoes)
{
    opened();
    const auto importClip = juce::JSON::parse (
        R"({"totalTicks": 1024, "staffList": [{"relativeStaffIndex": 0, "noteList": [{"relativeTicks": 256, "pitch": 60,
            "duration": 128, "velocity": 90, "relativeBarIndex": 0, "positionInBar": 256, "voice": 2}]}]})");
    state().setImportChipContentVar (importClip);

    window->onMainButtonClicked();
    EXPECT_EQ (sender.sent.back().method, "fetchMidi"); // Export mode never pastes
    // The fetch cleared both clips, so the paste attempt below starts with nothing to paste.
    EXPECT_TRUE (state().getImportChipContentVar().isVoid());

    state().setTransferMode (TransferMode::Import);
    window->onMainButtonClicked();
    // Still only the earlier fetch: an empty import clip raises an alert and sends no request.
    EXPECT_EQ (sender.sent.size(), 1u);
    EXPECT_EQ (alerts.joinIntoString ("|"), "No imported MIDI content to paste.");

    state().setImportChipContentVar (importClip);
    window->onMainButtonClicked();
    ASSERT_EQ (sender.sent.size(), 2u);
    EXPECT_EQ (sender.sent[1].method, "pasteMidi");
    // Each note is sent as an array of ticks, pitch, duration, velocity and voice, here 256, 60,
    // 128, 90, 2. The bar index and the position in the bar are left out.
    EXPECT_EQ (juce::JSON::toString (sender.sent[1].arg, true),
               R"({"midiContent": {"totalTicks": 1024, "staffList": [{"relativeStaffIndex": 0, "noteList": [[256, 60, 128, 90, 2]]}]}})");

    alerts.clear();
    // A paste reply without a non-empty error text stays silent, unlike a fetch, which falls back
    // to a general sentence.
    for (const auto* answer : { R"({"success": true})", R"({"success": false})", R"({"success": false, "error": ""})", "\"x\"", "" })
        reply (1, juce::JSON::parse (answer));
    EXPECT_TRUE (alerts.isEmpty()) << alerts.joinIntoString ("|");
    reply (1, juce::JSON::parse (R"({"success": false, "error": "Select a bar or passage first."})"));
    EXPECT_EQ (alerts.joinIntoString ("|"), "Select a bar or passage first.");
}

TEST_F (CorrovanTest, OneDroppedFileIsWatchedTwoAreNot)
{
    opened();
    state().setExportChipContentVar (juce::JSON::parse (scorePayloadJson));
    const auto a = midiFile ("a.mid", 60);
    const auto b = midiFile ("b.mid", 62);

    window->onMidiFilesDropped ({ a });
    EXPECT_EQ (state().getTransferMode(), TransferMode::Import);
    EXPECT_EQ (state().getImportFileToWatch(), a.getFullPathName());
    EXPECT_TRUE (state().getExportChipContentVar().isVoid());
    // "led 0" shows that the mode is switched before the clip is stored: at that moment the import
    // clip is still empty.
    EXPECT_EQ (window->log.joinIntoString (","), "led 0,import,loaded a.mid");

    window->log.clear();
    window->onMidiFilesDropped ({ a, b });
    EXPECT_EQ (state().getImportFileToWatch(), "");
    EXPECT_EQ (state().getImportChipContentVar()["staffList"].size(), 2);
    // The mode is already Import, so no lamp entry comes first. Two files give two staves but no
    // single file to watch, so the window is told to sync instead of being given a file.
    EXPECT_EQ (window->log.joinIntoString (","), "import,sync");
    EXPECT_TRUE (alerts.isEmpty());
}

TEST_F (CorrovanTest, ADropWithABadFileNamesItAndImportsTheRest)
{
    opened();
    const auto good = midiFile ("good.mid", 64);
    const auto bad = crv::test::bytesToFile ("bad.mid", { 'n', 'o', 't', ' ', 'm', 'i', 'd', 'i' });

    // The bad file comes first, so the good one is imported only if reading goes on after a
    // failure.
    window->onMidiFilesDropped ({ bad, good });
    ASSERT_EQ (alerts.size(), 1);
    EXPECT_TRUE (alerts[0].startsWith ("Some files could not be imported:\nbad.mid: ")) << alerts[0];
    const auto clip = state().getImportChipContentVar();
    ASSERT_EQ (clip["staffList"].size(), 1);
    EXPECT_EQ ((int) clip["staffList"][0]["noteList"][0]["pitch"], 64);

    // Nothing readable: the reader's text, and the state as it was.
    alerts.clear();
    // A deep copy is needed, since a second handle to the same tree would change along with it and
    // always compare equal.
    const auto before = state().getTree().createCopy();
    window->onMidiFilesDropped ({ bad });
    ASSERT_EQ (alerts.size(), 1);
    EXPECT_FALSE (alerts[0].isEmpty());
    EXPECT_TRUE (state().getTree().isEquivalentTo (before));
}

TEST_F (CorrovanTest, TheWatchedFileIsReadAgainAndSilentlyKeptWhenItBreaks)
{
    auto& t = opened();
    auto file = midiFile ("watched.mid", 60);
    window->onMidiFilesDropped ({ file });

    // csvmidi writes a new file: move it over the watched one.
    ASSERT_TRUE (midiFile ("next.mid", 67).moveFileTo (file));
    window->log.clear();
    // This goes through the window's callback; the calls further down use the tool's method
    // directly.
    window->onWatchedImportFileChanged();
    EXPECT_EQ ((int) state().getImportChipContentVar()["staffList"][0]["noteList"][0]["pitch"], 67);
    EXPECT_EQ (window->log.joinIntoString (","), "import,loaded watched.mid");

    window->log.clear();
    // Three ways for a reload to find nothing: unreadable content, a missing file and an empty
    // path. Each must leave the log, the alerts and the clip alone.
    ASSERT_TRUE (file.replaceWithText ("broken"));
    t.reloadWatchedImportFile();
    ASSERT_TRUE (file.deleteFile());
    t.reloadWatchedImportFile();
    state().setImportFileToWatch ("");
    t.reloadWatchedImportFile();
    EXPECT_TRUE (window->log.isEmpty());
    EXPECT_TRUE (alerts.isEmpty());
    // Pitch 67 is from the last successful read.
    EXPECT_EQ ((int) state().getImportChipContentVar()["staffList"][0]["noteList"][0]["pitch"], 67);
}

TEST_F (CorrovanTest, CloseAndQuittingBothWriteTheState)
{
    ASSERT_TRUE (stateFile.getParentDirectory().createDirectory().wasOk());
    // The file holds a single property, so the mode and snap settings checked after opening are
    // defaults filled in around the kept clip.
    ASSERT_TRUE (stateFile.replaceWithText (R"(<CRV_STATE exportChipContent="{&quot;title&quot;: &quot;kept&quot;}"/>)"));
    opened();
    EXPECT_EQ (state().getTransferMode(), TransferMode::Export);
    EXPECT_EQ (state().getSnapSettingsText(), "Sixteenth");
    EXPECT_EQ (state().getExportChipContentVar()["title"].toString(), "kept");

    state().setIncludeAutomation (false);
    mgr.shutDownAllProducts();
    {
        const auto stored = juce::ValueTree::fromXml (stateFile.loadFileAsString());
        EXPECT_FALSE ((bool) stored[State::includeAutomation]);
        EXPECT_TRUE (stored[State::exportChipContent].toString().contains ("kept"));
    }

    // The shutdown destroyed the old window. Resetting the pointer lets the check in opened()
    // prove that a new one was made.
    window = nullptr;
    opened();
    state().setIncludeAutomation (false);
    // Calls the callback that the tool handed to the window, as closing the real window would.
    window->close();
    EXPECT_EQ (tool().getWindow(), nullptr);
    const auto stored = juce::ValueTree::fromXml (stateFile.loadFileAsString());
    EXPECT_EQ (stored.getType(), State::type);
    EXPECT_FALSE ((bool) stored[State::includeAutomation]);
    // The starting file had no snap settings, so defaults are written out as well.
    EXPECT_EQ (stored[State::snapSettings].toString(), "Sixteenth");
}

TEST_F (CorrovanTest, AReplyAfterTheToolIsGoneDoesNothing)
{
    opened();
    window->onMainButtonClicked();
    // A copy of the callback, kept beyond the shutdown so that the reply can arrive when the tool
    // no longer exists.
    auto callback = sender.sent[0].onResponse;
    mgr.shutDownAllProducts();
    // An error reply is used because it would raise an alert if the tool still handled it.
    callback (juce::JSON::parse (R"({"success": false, "error": "late"})"));
    EXPECT_TRUE (alerts.isEmpty());
}
} // namespace corrovan_test
} // namespace
