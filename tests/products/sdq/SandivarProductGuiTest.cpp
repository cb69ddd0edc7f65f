/*
 * Drives the Sandivar product through a real ProductMgr, with a fake sender that records requests
 * instead of reaching a host. A test calls the window's callbacks or the product's own methods,
 * reads the newest entry of sender.sent, and may pass JSON to that entry's onResponse to play the
 * host. What follows shows up as a further request or as a dialog text caught in messages. State
 * and preferences outlive a product through two XML files, so the later tests check when these are
 * written and read, and the fixture removes them after each test.
 */
#include "engine/product/ProductMgr.h"
#include "engine/product/ProductRegistry.h"
#include "engine/platform/DialogService.h"
#include "products/sdq/Sandivar.h"
#include "products/sdq/SdqFactoryPreset.h"
#include "support/FakeActionSender.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace sdq
{
namespace
{
namespace sandivar_product_test
{
struct SandivarProductTest : ::testing::Test
{
    // The manager takes the sender and the registry in its initialiser, so both must be declared
    // before it. That order also destroys it first.
    quill::test::FakeActionSender sender;
    ProductRegistry registry;
    ProductMgr mgr { sender, registry };

    juce::File stateFile = quill::test::getTempFolder().getChildFile ("Sandivar/Sandivar.xml");
    juce::File preferencesFile = quill::test::getKitRoot().getChildFile ("Preferences/Sandivar/preferences.xml");

    SandivarProductTest()
    {
        // The interceptor is set globally and captures this fixture, so the destructor has to
        // replace it with an empty one before messages goes away. Answering confirmed lets the
        // product carry on without a real dialog.
        platform::DialogService::setInterceptorForTesting ([this] (const platform::DialogService::Request& request) {
            messages.add (request.message);
            return platform::DialogService::Answer::confirmed;
        });
    }

    ~SandivarProductTest() override { platform::DialogService::setInterceptorForTesting ({}); }

    juce::StringArray messages;

    void TearDown() override
    {
        // Shutting down comes before the deletes: a product that stores its data on the way down
        // would otherwise put the files back, and the next test would start from them.
        mgr.shutDownAllProducts();
        stateFile.deleteFile();
        preferencesFile.deleteFile();
    }

    // The first call constructs the product and later calls return the same one, until
    // shutDownAllProducts makes the next call build a new one. The cast is unchecked, so it relies
    // on the manager giving a Sandivar for this code.
    Sandivar& product() { return *static_cast<Sandivar*> (mgr.getOrCreateProduct (Sandivar::productCode)); }

    // The last request's argument as the host link writes it.
    juce::String lastArgJson() const { return juce::JSON::toString (sender.sent.back().arg, true); }

    // Answers the last request as the host would.
    void reply (const juce::String& json)
    {
        // A failed assertion in here leaves only this helper, not the test that called it.
        ASSERT_FALSE (sender.sent.empty());
        ASSERT_TRUE (sender.sent.back().onResponse != nullptr);
        sender.sent.back().onResponse (juce::JSON::parse (json));
    }
};

// The factory preset has fingerings for F#4 and A5 but none for G4, so one reply covers both
// outcomes. The adjacent literals join into a single JSON array.
constexpr const char* cannedNotes = R"([{"staff": 1, "bar": 2, "position": 0, "nameOct": "F#4"}, )"
                                    R"({"staff": 1, "bar": 2, "position": 256, "nameOct": "G4"}, )"
                                    R"({"staff": 1, "bar": 3, "position": 0, "nameOct": "A5"}])";

TEST_F (SandivarProductTest, InsertDiagramSendsSixHolesAndTheFluteType)
{
    auto& tool = product();
    // The trigger message must create the window, because the callback used below belongs to the
    // gadget.
    tool.processHostMessageStr ("USER_TRIGGER", "");
    ASSERT_NE (tool.getGadget(), nullptr);
    EXPECT_TRUE (tool.getGadget()->isOnDesktop());
    ASSERT_TRUE (tool.getGadget()->onInsertDiagram != nullptr);
    tool.getGadget()->onInsertDiagram();

    ASSERT_EQ (sender.sent.size(), 1u);
    EXPECT_EQ (sender.sent[0].internalName, "Sandivar");
    EXPECT_EQ (sender.sent[0].method, "insertDiagram");
    EXPECT_FALSE (sender.sent[0].pressureLimited);
    EXPECT_TRUE (sender.sent[0].hasCallback);
    // With nothing stored, the defaults are six open holes and the six-hole flute.
    EXPECT_EQ (lastArgJson(), R"({"fingering": "000000", "fluteType": "SixHole"})");

    // Stored text is brought to six characters before sending: short text is filled up with 0,
    // long text is cut, and a character other than 1, 0 or H becomes 0. So "h1 1" gives 0, 1, 0, 1
    // and two more zeros; the small h and the blank each take up a hole.
    const std::pair<const char*, const char*> cases[] {
        { "1H", "1H0000" }, { "1111111X", "111111" }, { "1x1", "101000" }, { "h1 1", "010100" },
    };
    for (const auto& [stored, sent] : cases)
    {
        // Written straight into the tree, past the typed setters, so that malformed text really
        // gets into the state. The fingering stays six characters long even for the five-hole
        // flute.
        tool.getState().setProperty (SdqState::fingering, stored, nullptr);
        tool.getState().setProperty (SdqState::fluteType, "FiveHole", nullptr);
        tool.insertDiagram();
        EXPECT_EQ (lastArgJson(), juce::String (R"({"fingering": ")") + sent + R"(", "fluteType": "FiveHole"})") << stored;
    }
    // The flute type is matched with its exact case, and an unknown one falls back to SixHole.
    tool.getState().setProperty (SdqState::fluteType, "fivehole", nullptr);
    tool.insertDiagram();
    EXPECT_EQ (sender.sent.back().arg["fluteType"].toString(), "SixHole");
}

TEST_F (SandivarProductTest, AutoInsertRepliesBecomeFingerings)
{
    auto& tool = product();
    tool.openInterface ("");
    // Each row is a host reply and what must come of it. A known note gains a fingering property
    // and an unknown one goes back without it, as do array items that are no objects, such as 7
    // and "x". The name is tried before the pitch: C5 with pitch 61 gets the 111010 of C5, while
    // Bb4, absent by name, is found through pitch 70 as A#4. If no note is known, nothing is sent
    // and the message names them all; a reply that is not an array is ignored silently.
    const struct
    {
        const char* what;
        const char* reply;
        const char* fluteType;
        const char* sent; // nullptr: nothing sent
        juce::String message; // empty: none
    } cases[] {
        { "canned, one note the preset lacks", cannedNotes, "SixHole",
          R"({"fluteType": "SixHole", "fingerings": [{"staff": 1, "bar": 2, "position": 0, "nameOct": "F#4", "fingering": "111111"}, )"
          R"({"staff": 1, "bar": 2, "position": 256, "nameOct": "G4"}, )"
          R"({"staff": 1, "bar": 3, "position": 0, "nameOct": "A5", "fingering": "0011H0"}]})",
          "The preset has no fingering for G4. Those notes have no diagram." },
        { "five holes", R"([{"staff": 2, "bar": 1, "position": 0, "nameOct": "D5"}, 7, "x"])", "FiveHole",
          R"({"fluteType": "FiveHole", "fingerings": [{"staff": 2, "bar": 1, "position": 0, "nameOct": "D5", "fingering": "101010"}, 7, "x"]})" },
        { "spelt otherwise than the preset: found by the sounding pitch, the name first",
          R"([{"staff": 1, "bar": 5, "position": 256, "nameOct": "Bb4", "pitch": 70}, {"staff": 1, "bar": 5, "position": 512, "nameOct": "C5", "pitch": 61}])",
          "SixHole",
          R"({"fluteType": "SixHole", "fingerings": [{"staff": 1, "bar": 5, "position": 256, "nameOct": "Bb4", "pitch": 70, "fingering": "111101"}, )"
          R"({"staff": 1, "bar": 5, "position": 512, "nameOct": "C5", "pitch": 61, "fingering": "111010"}]})" },
        { "no note selected", "[]", "SixHole", nullptr, Sandivar::selectNotesText },
        { "no note the preset knows", R"([{"staff": 1, "bar": 1, "position": 0, "nameOct": "C4", "pitch": 60}, {"staff": 1, "bar": 1, "position": 256, "nameOct": "G4"}])",
          "SixHole", nullptr, "The preset has no fingering for C4, G4." },
        { "false", "false", "SixHole", nullptr },
        { "an object", R"({"nameOct": "F#4"})", "SixHole", nullptr },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        tool.getState().setProperty (SdqState::fluteType, c.fluteType, nullptr);
        // The request itself carries no argument; the notes arrive only with the reply.
        tool.getGadget()->onAutoInsert();
        ASSERT_EQ (sender.sent.back().method, "autoInsert");
        EXPECT_TRUE (sender.sent.back().arg.isVoid());
        // Counted after the autoInsert request, so a following autoInsertApply makes exactly one
        // more and a silent row none.
        const auto before = sender.sent.size();
        // One product serves all the rows, so messages from an earlier row would otherwise be
        // compared again.
        messages.clear();
        reply (c.reply);
        EXPECT_EQ (messages, c.message.isEmpty() ? juce::StringArray() : juce::StringArray (c.message));
        if (c.sent == nullptr)
        {
            EXPECT_EQ (sender.sent.size(), before);
            continue;
        }
        ASSERT_EQ (sender.sent.size(), before + 1);
        EXPECT_EQ (sender.sent.back().method, "autoInsertApply");
        // Nothing waits for an answer to the second request, so the exchange ends here.
        EXPECT_FALSE (sender.sent.back().hasCallback);
        EXPECT_EQ (lastArgJson(), c.sent);
    }
}

TEST_F (SandivarProductTest, AReplyAfterTheToolIsGoneIsDropped)
{
    // Called on the product directly, without a window, as the request does not need one.
    product().autoInsert();
    // Copied out of the record so that it can be called after the product has been destroyed, as a
    // late host reply would.
    const auto onResponse = sender.sent.back().onResponse;
    ASSERT_TRUE (onResponse != nullptr);
    mgr.shutDownAllProducts();
    onResponse (juce::JSON::parse (cannedNotes));
    // Only the first request is there: the late notes must neither reach the destroyed product nor
    // lead to an autoInsertApply.
    EXPECT_EQ (sender.sent.size(), 1u);
}

TEST_F (SandivarProductTest, AnEditedUserPresetCountsFromTheNextPress)
{
    const auto presetFile = quill::test::getKitRoot().getChildFile ("Presets/mine.sdq-preset.txt");
    ASSERT_TRUE (presetFile.getParentDirectory().createDirectory().wasOk());
    // The factory text with its instructions gives the same fingerings as the factory preset, so
    // the first press also shows that the comment block does no harm in a user file.
    ASSERT_TRUE (presetFile.replaceWithText (SdqFactoryPreset::getWithInstructions()));
    auto& tool = product();
    // The wrapper works on the product's own preferences, so what is set through it takes effect
    // without being handed back.
    SdqPreferences prefs (tool.getPreferences());
    prefs.setPresetMode ("User");
    prefs.setUserPresetFile (presetFile.getFullPathName());
    tool.openInterface ("");

    tool.getGadget()->onAutoInsert();
    reply (cannedNotes);
    EXPECT_EQ (sender.sent.back().arg["fingerings"][0]["fingering"].toString(), "111111");
    EXPECT_FALSE (sender.sent.back().arg["fingerings"][1].hasProperty ("fingering"));

    // The file changes while the window stays open and nobody tells the tool, so the new values
    // can only appear if the preset is read again for the next press. G4 now has an entry and A5
    // has lost its own.
    ASSERT_TRUE (presetFile.replaceWithText ("[SixHole]\nG4 = 111 110\nF#4 = 000 111\n"));
    tool.getGadget()->onAutoInsert();
    reply (cannedNotes);
    EXPECT_EQ (sender.sent.back().arg["fingerings"][0]["fingering"].toString(), "000111");
    EXPECT_EQ (sender.sent.back().arg["fingerings"][1]["fingering"].toString(), "111110");
    // A5 was known from the earlier text; its absence shows that the new file replaces the old
    // table instead of adding to it.
    EXPECT_FALSE (sender.sent.back().arg["fingerings"][2].hasProperty ("fingering"));

    // The mode is still User, but with the file gone the factory preset steps in, and F#4 returns
    // from 000111 to 111111.
    presetFile.deleteFile();
    tool.getGadget()->onAutoInsert();
    reply (cannedNotes);
    EXPECT_EQ (sender.sent.back().arg["fingerings"][0]["fingering"].toString(), "111111") << "the factory preset again";
}

TEST_F (SandivarProductTest, AFailureReplyOfInsertOrTransposeIsShownOtherRepliesAreNot)
{
    auto& tool = product();
    tool.openInterface ("");
    // Only an object with success set to false and an error text leads to a message. A bare false
    // or null is no failure report and stays silent.
    const struct
    {
        const char* reply;
        juce::String message;
    } cases[] {
        { R"({"success": false, "error": "Select a note or a passage where the diagram goes first."})",
          "Select a note or a passage where the diagram goes first." },
        { R"({"success": true})", {} },
        { "null", {} },
        { "false", {} },
    };
    // Both requests go through the same four replies, since they must treat a failure alike. Each
    // reply needs a fresh request, because reply answers the last one sent.
    for (const auto& send : std::initializer_list<std::function<void()>> { [&] { tool.insertDiagram(); }, [&] { tool.transpose(); } })
        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.reply);
            send();
            messages.clear();
            reply (c.reply);
            EXPECT_EQ (messages, c.message.isEmpty() ? juce::StringArray() : juce::StringArray (c.message));
        }
}

TEST_F (SandivarProductTest, TransposeSendsTheSettingsInOrder)
{
    auto& tool = product();
    tool.openInterface ("");
    // Only the key is set, so the other values in the expected text are the defaults.
    tool.getState().setProperty (SdqState::transposeFluteKey, "G4", nullptr);
    tool.getGadget()->onTranspose();
    ASSERT_EQ (sender.sent.back().method, "transpose");
    EXPECT_TRUE (sender.sent.back().hasCallback);
    // Compared as text, so the order of the properties counts too. Pitches 66 to 82 run from F#4
    // to A#5, and 67 is the G4 between them. The degree is -1 because the way from G down to F# is
    // one step.
    EXPECT_EQ (lastArgJson(), R"({"fluteKey": "G4", "intoNewPart": false, "newPartPlace": "Below", "newPartSize": "Small", )"
                              R"("direction": "NakaiTab", "playableNotesInfo": {"lowestPitch": 66, "highestPitch": 82, )"
                              R"("uncomfortablePitches": [67]}, "transposeInterval": {"degree": -1, "type": "4"}, "concertOctaves": 0})");

    // An empty key is F# without octave: no whole octaves. The window writes 1 for a new staff.
    tool.getState().setProperty (SdqState::transposeFluteKey, "", nullptr);
    // Stored as the number 1 but sent as the boolean true.
    tool.getState().setProperty (SdqState::transposeIntoNewPart, 1, nullptr);
    tool.getState().setProperty (SdqState::transposeNewPartPlace, "Above", nullptr);
    tool.getState().setProperty (SdqState::transposeNewPartSize, "Normal", nullptr);
    tool.getState().setProperty (SdqState::transposeDirection, "Concert", nullptr);
    tool.transpose();
    // The key F# needs no move, hence degree 0, and having no octave it gives 0 octaves.
    EXPECT_EQ (lastArgJson(), R"({"fluteKey": "F#", "intoNewPart": true, "newPartPlace": "Above", "newPartSize": "Normal", )"
                              R"("direction": "Concert", "playableNotesInfo": {"lowestPitch": 66, "highestPitch": 82, )"
                              R"("uncomfortablePitches": [67]}, "transposeInterval": {"degree": 0, "type": "5"}, "concertOctaves": 0})");

    // The direction is still Concert from above, so the interval now leads from F# to the key: two
    // steps up from F#4 reach Ab4, and one octave down gives Ab3, hence degree 2 and
    // concertOctaves -1.
    tool.getState().setProperty (SdqState::transposeFluteKey, "Ab3", nullptr);
    tool.transpose();
    EXPECT_EQ (sender.sent.back().arg["transposeInterval"]["degree"], juce::var (2));
    EXPECT_EQ (sender.sent.back().arg["transposeInterval"]["type"], juce::var ("3"));
    EXPECT_EQ (sender.sent.back().arg["concertOctaves"], juce::var (-1));

    // Sent without argument or callback, so no reply is expected.
    tool.getGadget()->onSelectDiagrams();
    EXPECT_EQ (sender.sent.back().method, "selectDiagrams");
    EXPECT_TRUE (sender.sent.back().arg.isVoid());
    EXPECT_FALSE (sender.sent.back().hasCallback);
}

TEST_F (SandivarProductTest, ReopeningWritesNoFileTheCloseButtonDoes)
{
    auto& tool = product();
    // Closing without a window must return early and leave the disk alone.
    tool.closeGadget();
    EXPECT_FALSE (stateFile.exists()) << "no window, nothing stored";

    tool.openInterface ("");
    // A SafePointer turns null when its component is deleted, which lets the test watch the old
    // window go without keeping it alive.
    juce::Component::SafePointer<SdqGadget> first (tool.getGadget());
    SdqState (tool.getState()).setFingering (SdqFingering::fromString ("11H"));
    SdqPreferences (tool.getPreferences()).setPresetMode ("User");

    // A second call replaces the window. The edits above live only in memory at this point, and
    // neither file may appear because of it.
    tool.openInterface ("");
    EXPECT_FALSE (stateFile.exists());
    EXPECT_FALSE (preferencesFile.exists());
    ASSERT_NE (tool.getGadget(), nullptr);
    EXPECT_NE (tool.getGadget(), first.getComponent());
    // The old window may be deleted later than it is replaced, so messages are pumped until it is
    // gone.
    EXPECT_TRUE (quill::test::pumpMessagesUntil ([&] { return first == nullptr; }));
    // The new window shows the unsaved edit, with 11H filled up to six holes.
    EXPECT_EQ (tool.getGadget()->getState().getFingering().toString(), "11H000");

    juce::Component::SafePointer<SdqGadget> second (tool.getGadget());
    // Closing drops the product's pointer at once and writes both files, while the component
    // itself may live until messages have been pumped.
    tool.getGadget()->onClose();
    EXPECT_EQ (tool.getGadget(), nullptr);
    ASSERT_TRUE (stateFile.existsAsFile());
    ASSERT_TRUE (preferencesFile.existsAsFile());
    EXPECT_TRUE (quill::test::pumpMessagesUntil ([&] { return second == nullptr; }));

    // Read back from disk rather than from the product, so the root names and property names of
    // the stored format are held fast as well.
    auto state = juce::ValueTree::fromXml (stateFile.loadFileAsString());
    EXPECT_EQ (state.getType().toString(), "SDQ_STATE");
    EXPECT_EQ (state[SdqState::fingering].toString(), "11H000");
    auto prefs = juce::ValueTree::fromXml (preferencesFile.loadFileAsString());
    EXPECT_EQ (prefs.getType().toString(), "PREFERENCES");
    EXPECT_EQ (prefs[SdqPreferences::presetMode].toString(), "User");

    EXPECT_TRUE (sender.sent.empty());
}

TEST_F (SandivarProductTest, QuittingWithTheWindowOpenKeepsStateAndPreferences)
{
    auto& tool = product();
    tool.openInterface ("");
    SdqState (tool.getState()).setFluteType (SdqFluteType::FiveHole);
    SdqPreferences (tool.getPreferences()).setPresetMode ("User");
    // The close button is never pressed, so shutting down has to keep the edits by itself. The
    // reference tool must not be used after this; the checks below call product() to build a new
    // instance.
    mgr.shutDownAllProducts();
    EXPECT_EQ (SdqState (product().getState()).getFluteType().getId(), SdqFluteType::FiveHole);
    EXPECT_EQ (product().getPreferences()[SdqPreferences::presetMode].toString(), "User");
}

TEST_F (SandivarProductTest, StoredStateIsReadAtConstruction)
{
    // The file has to be in place before the first product() call, because the state is read while
    // the product is constructed. Its short fingering "1" is then sent as 100000.
    ASSERT_TRUE (stateFile.getParentDirectory().createDirectory().wasOk());
    ASSERT_TRUE (stateFile.replaceWithText ("<SDQ_STATE fingering=\"1\" fluteType=\"FiveHole\"/>"));
    product().insertDiagram();
    EXPECT_EQ (lastArgJson(), R"({"fingering": "100000", "fluteType": "FiveHole"})");
}
} // namespace sandivar_product_test
} // namespace
} // namespace sdq
