/*
 * Runs the product with its real window and state file, but with a fake sender in place of the
 * host and an interceptor in place of the dialogs. A request is recorded by the sender, and the
 * test answers it by calling the stored callback, which may fill the state, call back or raise an
 * alert. The state file is read when the product is created and written when its window is closed
 * or the product is shut down with a window open, so tests write that file before they first ask
 * for the product.
 */
#include "engine/product/ProductMgr.h"
#include "engine/product/ProductRegistry.h"
#include "engine/platform/DialogService.h"
#include "products/tzq/Fingering.h"
#include "products/tzq/Tessaly.h"
#include "support/CloseButtonPress.h"
#include "support/FakeActionSender.h"
#include "support/Pixels.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace tzq
{
namespace
{
namespace tessaly_product_test
{
using platform::DialogService;

// An F major barre chord at the first fret, as the window shows it.
constexpr const char* fBarre = R"({"name": "F", "stringModes": [],
  "playingSpots": [{"fretNumber": 3, "stringNumber": 5, "fingerNumber": 3}, {"fretNumber": 3, "stringNumber": 4, "fingerNumber": 4},
                   {"fretNumber": 2, "stringNumber": 3, "fingerNumber": 2}],
  "barre": {"fretNumber": 1}})";

// A fingering that sounds nothing: the marks are needed for that, since a string without one rings
// open.
constexpr const char* allMuted = R"({"name": "", "stringModes": [{"stringNumber": 1, "stringMode": "Muted"}, {"stringNumber": 2, "stringMode": "Muted"},
  {"stringNumber": 3, "stringMode": "Muted"}, {"stringNumber": 4, "stringMode": "Muted"}, {"stringNumber": 5, "stringMode": "Muted"},
  {"stringNumber": 6, "stringMode": "Muted"}], "playingSpots": []})";

// Owns the fake sender, the product manager and the recorded alerts for one test, and puts the
// global dialog hook and the state file back to nothing afterwards.
struct TessalyProductTest : ::testing::Test
{
    struct Alert
    {
        // Keeps the text and the window the dialog was meant for. The pointer is only compared, so
        // it may outlive its window.
        juce::String message;
        juce::Component* over = nullptr;
    };

    TessalyProductTest()
    {
        // The hook is global and captures this fixture, so it must be taken out before the fixture
        // goes. Answering at once keeps a test from waiting on a dialog.
        DialogService::setInterceptorForTesting ([this] (const DialogService::Request& request) {
            alerts.push_back ({ request.message, request.associatedComponent });
            return DialogService::Answer::confirmed;
        });
    }

    ~TessalyProductTest() override
    {
        // Products go first: shutting down with a window open writes the state file, which the
        // last step then deletes. The hook stays until then, so an alert during shutdown would
        // still be caught.
        mgr.shutDownAllProducts();
        DialogService::setInterceptorForTesting ({});
        stateFile.deleteFile();
    }

    // Creates the product on the first call and again after a shutdown. References from before a
    // shutdown must not be used any more.
    Tessaly& tool() { return *static_cast<Tessaly*> (mgr.getOrCreateProduct (Tessaly::productCode)); }

    void writeStateFile (const juce::String& xml)
    {
        // A failed ASSERT leaves this helper only; the calling test runs on.
        ASSERT_TRUE (stateFile.getParentDirectory().createDirectory().wasOk());
        ASSERT_TRUE (stateFile.replaceWithText (xml));
    }

    // Answers the last request as the host would.
    void reply (const juce::var& value)
    {
        ASSERT_FALSE (sender.sent.empty());
        ASSERT_TRUE (sender.sent.back().onResponse != nullptr);
        sender.sent.back().onResponse (value);
    }

    int visibleWindowsNamedTessaly() const
    {
        // A replaced window can still exist for a while, hidden and waiting to be deleted, so
        // existence alone would count too many.
        int count = 0;
        for (int i = 0; i < juce::Desktop::getInstance().getNumComponents(); ++i)
            if (auto* c = juce::Desktop::getInstance().getComponent (i); c->getName() == "Tessaly" && c->isVisible())
                ++count;
        return count;
    }

    // The manager refers to the sender and the registry. Members are destroyed in reverse order,
    // so those two have to be declared before it.
    quill::test::FakeActionSender sender;
    ProductRegistry registry;
    ProductMgr mgr { sender, registry };
    std::vector<Alert> alerts;
    juce::File stateFile = quill::test::getTempFolder().getChildFile ("Tessaly/Tessaly.xml");
};

juce::String pitchesOf (const juce::var& arg)
{
    // On one line, so that the list can be compared with a plain text.
    return juce::JSON::toString (arg["pitches"], true);
}

TEST_F (TessalyProductTest, ApplyAndPreviewSendTheShownFingering)
{
    auto& t = tool();
    t.openInterface ("");
    ASSERT_NE (t.getGadget(), nullptr);
    // Set after the window was opened, so the requests must use the fingering as it is at the
    // moment of sending.
    t.getState().setProperty (State::fingering, fBarre, nullptr);

    t.getGadget()->onApply();
    t.getGadget()->onPreview();
    ASSERT_EQ (sender.sent.size(), 2u);
    // The text sent is the normal form, parsed and written again, not the text placed in the
    // state. The two differ in spacing.
    const auto fingeringText = Fingering::fromString (fBarre).toString();
    // Apply lists the pitches from string 1 to string 6, while preview sends the same ones in
    // ascending order.
    const std::pair<const char*, const char*> expected[] { { "apply", "[65, 60, 57, 53, 48, 41]" },
                                                           { "preview", "[41, 48, 53, 57, 60, 65]" } };
    for (size_t i = 0; i < 2; ++i)
    {
        const auto& sent = sender.sent[i];
        SCOPED_TRACE (sent.method);
        EXPECT_EQ (sent.internalName, "Tessaly");
        EXPECT_EQ (sent.method, expected[i].first);
        EXPECT_FALSE (sent.pressureLimited);
        EXPECT_TRUE (sent.hasCallback);
        EXPECT_EQ (pitchesOf (sent.arg), expected[i].second);
        // The fingering travels as a JSON text inside the argument and not as a nested object.
        EXPECT_TRUE (sent.arg["fingering"].isString());
        EXPECT_EQ (sent.arg["fingering"].toString(), fingeringText);
        EXPECT_EQ (sent.arg["name"].toString(), "F");
        auto* object = sent.arg.getDynamicObject();
        ASSERT_NE (object, nullptr);
        // JUCE keeps properties in the order they were added, so the order can be checked by
        // index.
        const auto& properties = object->getProperties();
        ASSERT_EQ (properties.size(), 3);
        EXPECT_EQ (properties.getName (0).toString(), "pitches");
        EXPECT_EQ (properties.getName (1).toString(), "fingering");
        EXPECT_EQ (properties.getName (2).toString(), "name");
    }

    // In a dropped-D tuning the barre's sixth string sounds a tone lower.
    t.getState().setProperty (State::guitarTuning, "64,59,55,50,45,38", nullptr);
    t.apply();
    // Open 38 plus the barre's fret gives 39.
    EXPECT_EQ (pitchesOf (sender.sent.back().arg), "[65, 60, 57, 53, 48, 39]");

    // With nothing to sound, both requests still go out, with an empty list and without an alert.
    t.getState().setProperty (State::fingering, allMuted, nullptr);
    t.apply();
    EXPECT_EQ (pitchesOf (sender.sent.back().arg), "[]");
    t.preview();
    EXPECT_EQ (pitchesOf (sender.sent.back().arg), "[]");
    EXPECT_TRUE (alerts.empty());
}

// Every request's reply: silence on success, otherwise the host's text or the request's own.
TEST_F (TessalyProductTest, FailedRepliesAreShownOverTheWindow)
{
    auto& t = tool();
    t.openInterface ("");
    t.getState().setProperty (State::fingering, fBarre, nullptr);
    // success and ignored both stay silent; they differ in the chord request, where success calls
    // back and ignored does not. fallback means the request's own text, hostText one taken from
    // the reply.
    enum class Outcome { success, fallback, hostText, ignored };
    // An object counts as a failure unless success is true, even if it only has an error. An empty
    // error is passed over in favour of the message, and success true makes any error text
    // irrelevant. A reply that is no object is ignored.
    const struct
    {
        const char* what;
        const char* reply;
        Outcome outcome;
        const char* shown = "";
    } replies[] {
        { "success false and nothing else", R"({"success": false})", Outcome::fallback },
        { "an error without success", R"({"error": "Could not write notes."})", Outcome::hostText, "Could not write notes." },
        { "success true with an error", R"({"success": true, "error": "ignored"})", Outcome::success },
        { "an empty error and a message", R"({"success": false, "error": "", "message": "Busy."})", Outcome::hostText, "Busy." },
        { "a text", R"("Apply failed?")", Outcome::ignored },
        { "an array", R"([{"success": false}])", Outcome::ignored },
        { "a number", "0", Outcome::ignored },
    };
    const std::pair<juce::String, juce::String> requests[] { { "apply", "Apply failed." },
                                                             { "preview", "Preview failed." },
                                                             { "requestChordInfo", "Could not get chord info from Sibelius." } };
    for (const auto& [method, fallback] : requests)
        for (const auto& r : replies)
        {
            SCOPED_TRACE (method + ": " + r.what);
            // The alerts of the previous round have to go, as the checks below expect exactly one
            // or none.
            alerts.clear();
            // The callback holds this by reference, which works because the reply comes before the
            // round ends.
            int loaded = 0;
            if (method == "apply")
                t.apply();
            else if (method == "preview")
                t.preview();
            else
                t.remoteLoadChord ("F", [&loaded] { ++loaded; });
            ASSERT_EQ (sender.sent.back().method, method);
            // Taken after the request went out and before its reply. Earlier rounds may have left
            // a chord in the state, so the comparison is with this text and not with an empty one.
            const auto chordBefore = t.getState().getChildWithName (Chord::type).toXmlString();
            reply (juce::JSON::parse (r.reply));

            if (r.outcome == Outcome::fallback || r.outcome == Outcome::hostText)
            {
                ASSERT_EQ (alerts.size(), 1u);
                // juce::String around the second choice gives both branches of the conditional the
                // same type.
                EXPECT_EQ (alerts[0].message, r.outcome == Outcome::fallback ? fallback : juce::String (r.shown));
                EXPECT_EQ (alerts[0].over, t.getGadget());
            }
            else
            {
                EXPECT_TRUE (alerts.empty());
            }
            if (method == "requestChordInfo")
            {
                // An ignored reply must not call back either, or the caller would take an old
                // chord for the new one.
                EXPECT_EQ (loaded, r.outcome == Outcome::success ? 1 : 0);
                if (r.outcome != Outcome::success)
                {
                    EXPECT_EQ (t.getState().getChildWithName (Chord::type).toXmlString(), chordBefore);
                }
            }
        }
}

// The alert goes over the window there is when the reply comes, not the one that sent it.
TEST_F (TessalyProductTest, AReplyAlertsOverTheWindowOfItsArrival)
{
    auto& t = tool();
    t.openInterface ("");
    t.apply();
    // Copied out, because later requests are added to the same list and back() then means another
    // one.
    const auto fromFirstWindow = sender.sent.back().onResponse;
    // Opening again replaces the window, so the pending reply now belongs to a window that is no
    // longer the current one.
    t.openInterface ("");
    auto* second = t.getGadget();
    fromFirstWindow (juce::JSON::parse (R"({"success": false})"));
    ASSERT_EQ (alerts.size(), 1u);
    EXPECT_EQ (alerts[0].over, second);

    t.remoteLoadChord ("Fx", [] {});
    const auto chordReply = sender.sent.back().onResponse;
    t.closeGadget();
    chordReply (juce::JSON::parse (R"({"success": false, "error": "Could not create temporary chord symbol."})"));
    ASSERT_EQ (alerts.size(), 2u);
    EXPECT_EQ (alerts[1].message, "Could not create temporary chord symbol.");
    // Without a window the alert still appears, just not over anything.
    EXPECT_EQ (alerts[1].over, nullptr);

    // After the tool is gone a reply finds nothing to call.
    t.preview();
    const auto late = sender.sent.back().onResponse;
    // Destroys the product while its callback is still held here. The callback must notice this
    // and neither touch the product nor raise an alert.
    mgr.shutDownAllProducts();
    late (juce::JSON::parse (R"({"success": false})"));
    EXPECT_EQ (alerts.size(), 2u);
}

TEST_F (TessalyProductTest, AChordReplyFillsTheStateAndCallsBack)
{
    auto& t = tool();
    int loaded = 0;
    auto countLoads = [&loaded] { ++loaded; };

    // Blanks are trimmed before the test for an empty name, so three spaces count as no name at
    // all. The callback is not run for them either, as the count of 1 further down shows.
    t.remoteLoadChord ("   ", countLoads);
    t.remoteLoadChord ("", countLoads);
    EXPECT_TRUE (sender.sent.empty()) << "a blank name sends nothing";

    t.remoteLoadChord (" F7 ", countLoads);
    ASSERT_EQ (sender.sent.size(), 1u);
    EXPECT_EQ (sender.sent[0].method, "requestChordInfo");
    EXPECT_FALSE (sender.sent[0].pressureLimited);
    // The same trimming shows in what is sent: " F7 " goes out as F7.
    EXPECT_EQ (juce::JSON::toString (sender.sent[0].arg, true), R"({"name": "F7"})");
    ASSERT_FALSE (t.getState().getChildWithName (Chord::type).isValid()) << "a fresh state has no chord";

    reply (juce::JSON::parse (R"({"success": true, "requestedName": "F7", "chordNameAsPlainText": "F7", "name": "F7",
        "chromaticBass": 53, "diatonicBass": 31, "diatonicRoot": 31, "chromaticRoot": 53, "pos": 0, "barId": 2,
        "pitchList": ["53", "57", "60", "63"], "suffixList": ["7"]})"));
    EXPECT_EQ (loaded, 1);
    const auto chord = t.getState().getChildWithName (Chord::type);
    ASSERT_TRUE (chord.isValid());
    EXPECT_EQ (chord[Chord::name].toString(), "F7");
    // The host sends the pitches as an array of texts; the state keeps them as one comma-separated
    // text.
    EXPECT_EQ (chord[Chord::pitchList].toString(), "53,57,60,63");
    EXPECT_EQ (chord[Chord::suffixList].toString(), "7");
    EXPECT_EQ ((int) chord[Chord::barId], 2);

    // A failed request afterwards leaves the chord as it was.
    t.remoteLoadChord ("H", countLoads);
    reply (juce::JSON::parse (R"({"success": false, "error": "Could not create temporary chord symbol."})"));
    EXPECT_EQ (loaded, 1);
    // The child still holds the F7 pitches, so a failed reply neither clears nor half-fills it.
    EXPECT_EQ (t.getState().getChildWithName (Chord::type)[Chord::pitchList].toString(), "53,57,60,63");
    ASSERT_EQ (alerts.size(), 1u);
    EXPECT_EQ (alerts[0].message, "Could not create temporary chord symbol.");

    // A later chord goes into the same child; what its reply lacks stays.
    t.remoteLoadChord ("C", countLoads);
    reply (juce::JSON::parse (R"({"success": true, "chordNameAsPlainText": "C", "pitchList": ["48", "52", "55"]})"));
    EXPECT_EQ (loaded, 2);
    EXPECT_EQ (t.getState().getNumChildren(), 1);
    // This reply has no name property, so the chord's name must come from chordNameAsPlainText.
    EXPECT_EQ (t.getState().getChildWithName (Chord::type)[Chord::name].toString(), "C");
    // Left over from the F7 reply: properties are overwritten one by one, and the child is not
    // emptied first. State::setChord differs there, as it drops the earlier properties.
    EXPECT_EQ ((int) t.getState().getChildWithName (Chord::type)[Chord::barId], 2);
}

TEST_F (TessalyProductTest, TwoTriggersLeaveOneWindowPlacedFromTheState)
{
    // Has to come before tool(), since the state is loaded when the product is created.
    writeStateFile (R"(<TZQ_STATE x="130" y="90"/>)");
    auto& t = tool();
    t.processHostMessageStr ("USER_TRIGGER", "");
    // Turns null by itself when the window is deleted, which the wait below relies on.
    juce::Component::SafePointer<TzqGadget> first (t.getGadget());
    t.processHostMessageStr ("USER_TRIGGER", "");
    ASSERT_NE (t.getGadget(), nullptr);
    EXPECT_NE (t.getGadget(), first.getComponent());
    // The old window is deleted later, from the message loop, so messages must be pumped before it
    // is gone.
    EXPECT_TRUE (quill::test::pumpMessagesUntil ([&] { return first == nullptr; }));
    EXPECT_EQ (visibleWindowsNamedTessaly(), 1);
    EXPECT_EQ (t.getGadget()->getPosition(), juce::Point<int> (130, 90));
    EXPECT_EQ (t.getGadget()->getWidth(), 410);
    EXPECT_EQ (t.getGadget()->getHeight(), 570);
    // The product itself is the window's chord loader, so chord requests from the window end up in
    // remoteLoadChord.
    EXPECT_EQ (&t.getGadget()->getChordLoader(), static_cast<IChordRemoteLoader*> (&t));
    // Saves a picture for people to look at; no check depends on it.
    quill::test::saveArtifact (t.getGadget()->createComponentSnapshot (t.getGadget()->getLocalBounds()), "tzq-window-shell");
    // The file written above has no tuning, but a stored state would have one, so its absence
    // shows that the file was left alone.
    EXPECT_FALSE (stateFile.loadFileAsString().contains ("guitarTuning")) << "replacing a window stores nothing";
}

// Only the window's own close button writes the file; it is written before the window goes,
// and the window is deleted after the click has returned.
TEST_F (TessalyProductTest, TheCloseButtonStoresTheStateAndQuittingDoesNot)
{
    auto& t = tool();
    // Nothing is open yet, so this must do nothing, not even create the file.
    t.closeGadget();
    EXPECT_FALSE (stateFile.exists()) << "no window, nothing stored";

    t.openInterface ("");
    t.getState().setProperty (State::firstVisibleFretLineIndex, 3, nullptr);
    // Needed because getGadget() gives null as soon as the button was pressed, while the window
    // lives on a little longer.
    juce::Component::SafePointer<TzqGadget> window (t.getGadget());
    ASSERT_TRUE (quill::test::pressCloseButton (*window));
    EXPECT_EQ (t.getGadget(), nullptr);
    ASSERT_TRUE (stateFile.existsAsFile());
    // The click is still running inside the window when it is closed, so deleting it there would
    // destroy the object whose code is on the stack. It is hidden at once and deleted from the
    // message loop.
    ASSERT_NE (window.getComponent(), nullptr) << "the window outlives the click that closed it";
    EXPECT_FALSE (window->isVisible());
    EXPECT_TRUE (quill::test::pumpMessagesUntil ([&] { return window == nullptr; }));
    const auto stored = juce::ValueTree::fromXml (stateFile.loadFileAsString());
    EXPECT_EQ (stored.getType().toString(), "TZQ_STATE");
    EXPECT_EQ ((int) stored[State::firstVisibleFretLineIndex], 3);

    // Quitting with the window open keeps the state as closing does.
    t.openInterface ("");
    t.getState().setProperty (State::firstVisibleFretLineIndex, 7, nullptr);
    // Shutting down with a window open writes as well: the file then holds 7 in place of the 3
    // stored by the close button.
    mgr.shutDownAllProducts();
    EXPECT_EQ ((int) juce::ValueTree::fromXml (stateFile.loadFileAsString())[State::firstVisibleFretLineIndex], 7);
    // Opening, closing and quitting are local matters and send nothing to the host.
    EXPECT_TRUE (sender.sent.empty());
}

TEST_F (TessalyProductTest, TheTuningIsReadInItsNormalFormAndStoredSo)
{
    // Pairs a file's content with the tuning expected both in the state and in the file stored
    // afterwards. A missing tuning, an unreadable one and a file that is not XML all end as
    // standard tuning; in the fourth row only the blank goes.
    const std::pair<const char*, const char*> cases[] {
        { R"(<TZQ_STATE guitarTuning="64,59,55"/>)", "64,59,55,50,45,40" },
        { R"(<TZQ_STATE/>)", "64,59,55,50,45,40" },
        { R"(<TZQ_STATE guitarTuning="64,59,55,50,45,128"/>)", "64,59,55,50,45,40" },
        { R"(<TZQ_STATE guitarTuning="62, 57,55,50,45,38"/>)", "62,57,55,50,45,38" },
        { "not xml", "64,59,55,50,45,40" },
    };
    for (const auto& [file, tuning] : cases)
    {
        SCOPED_TRACE (file);
        writeStateFile (file);
        auto& t = tool();
        // The normal form is in the state right after loading, before any window is opened.
        EXPECT_EQ (t.getState()[State::guitarTuning].toString(), tuning);
        t.openInterface ("");
        ASSERT_TRUE (t.getGadget() != nullptr && t.getGadget()->onClose != nullptr);
        // Calls the window's close callback directly, which stores the state without a click on
        // the button.
        t.getGadget()->onClose();
        EXPECT_EQ (juce::ValueTree::fromXml (stateFile.loadFileAsString())[State::guitarTuning].toString(), tuning);
        // Ends the round's product, so that the next call of tool() creates a new one that reads
        // the next file.
        mgr.shutDownAllProducts();
    }
}
} // namespace tessaly_product_test
} // namespace
} // namespace tzq
