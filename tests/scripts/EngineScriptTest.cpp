/*
 * Checks the Ombra script: text sections kept in the score's information field, the file protocol
 * between host and application, and its library and location functions. Guest messages are lines
 * such as "G1:type|payload" in guestOutbox.txt, read by HandleGuestRequest; UserTriggerProduct
 * writes the "H" lines to hostOutbox.txt, and hostCommState.txt records the last id of both
 * directions. The first HandleGuestRequest after the host starts empties the protocol files, so
 * tests that feed in messages make that call before writing them.
 */
#include "engine/state/EngineInstall.h"
#include "engine/state/KitPaths.h"
#include "engine/product/ProductMgr.h"
#include "engine/product/ProductRegistry.h"
#include "standin/host/StandinHost.h"
#include "support/FakeActionSender.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace
{
namespace engine_script_test
{
namespace
{
// A script whose ProcessGuestMessage just traces its three arguments, so a test can read from the
// host's traces which messages were routed to it and with what id, type and payload.
const char* const noxFixture = "{\n"
                               "\tProcessGuestMessage \"(id, type, payload) {\n"
                               "Trace('nox ' & id & ' ' & type & ' ' & payload);\n"
                               "}\"\n"
                               "}\n";

// The protocol files live in this directory, so tests play the application's part by writing and
// reading them directly.
juce::File temp (const char* name) { return KitPaths::getTempDirectory().getChildFile (name); }

// The application's scripts installed into the kit root as setup mode does, and a stand-in
// host that has loaded them.
struct EngineScriptTest : ::testing::Test
{
    EngineScriptTest()
    {
        quill::test::FakeActionSender sender;
        ProductRegistry registry;
        ProductMgr products (sender, registry);
        products.installPlgFilesForProducts ({ "NOX", "OTQ", "FNX", "TRV" });
        engine::installEnginePlgFileBeside (KitPaths::getKitRoot().getChildFile ("App/Noxara.app"));
        // Written after the install, so that it replaces anything installed under that name, and
        // before loadPlugins, so that the host loads this version.
        KitPaths::getKitRoot().getChildFile ("NOX_Noxara.plg").replaceWithText (noxFixture);
        KitPaths::getTempDirectory().createDirectory();  // the application makes it at start

        host = std::make_unique<standin::StandinHost> (standin::StandinHost::Options { KitPaths::getKitRoot() });
        const auto problems = host->loadPlugins();
        for (const auto& p : problems)
            ADD_FAILURE() << p.toString();
    }

    // For calls that must succeed. A test that expects the script to stop has to use host->call
    // directly, since any other outcome is recorded as a failure here.
    juce::var call (const char* method, const juce::Array<juce::var>& args = {})
    {
        const auto outcome = host->call ("Ombra", method, args);
        EXPECT_TRUE (outcome.succeeded()) << method << ": " << outcome.error.toString();
        return outcome.result;
    }

    // A reference into the score, so tests can both set the starting text and read the result
    // through it.
    juce::String& info() { return host->getScore().otherInformation; }

    std::unique_ptr<standin::StandinHost> host;
};
} // namespace

TEST_F (EngineScriptTest, SectionsAreStoredReplacedAndReadBackWithoutLineFeeds)
{
    // The text before the first "|" names the section and the rest is its content. In an empty
    // field the section is written after two line feeds.
    EXPECT_TRUE ((bool) call ("StoreScoreState", { "Fennimax|<A x=\"1\"/>" }));
    EXPECT_EQ (info(), "\n\n[Fennimax:BEGIN]\n<A x=\"1\"/>\n[Fennimax:END]");
    EXPECT_EQ (call ("GetScoreState", { juce::var(), "Fennimax" }).toString(), "<A x=\"1\"/>");

    info() = "before\n[Noxara:BEGIN]\nold\n[Noxara:END]\nafter";
    auto* arg = new juce::DynamicObject();
    arg->setProperty ("section", "Noxara");
    arg->setProperty ("payload", "line one\nline two");
    EXPECT_TRUE ((bool) call ("storeScoreMetadata", { juce::var (arg) }));
    // An existing section is replaced where it stands, and the text on both sides is kept.
    EXPECT_EQ (info(), "before\n[Noxara:BEGIN]\nline one\nline two\n[Noxara:END]\nafter");
    // The line feed is stored but lost on reading, so the two lines come back joined.
    EXPECT_EQ (call ("getScoreMetadata", { juce::var(), "Noxara" })["content"].toString(), "line oneline two");

    // Without a "|" there is no section name, and the store returns false.
    EXPECT_FALSE ((bool) call ("StoreScoreState", { "no bar here" }));
    EXPECT_EQ (call ("GetScoreState", { juce::var(), "Missing" }).toString(), "");
}

TEST_F (EngineScriptTest, ABeginTagWithoutEndTagReadsEmptyAndAStoreKeepsTheUsersText)
{
    // With no end tag the extent of the section is unknown: a read gives nothing, and a store must
    // not take the text up to the end of the field as old content.
    info() = "notes\n[Fennimax:BEGIN]\nold payload\nwritten by hand";
    EXPECT_EQ (call ("GetScoreState", { juce::var(), "Fennimax" }).toString(), "");

    call ("StoreScoreState", { "Fennimax|<NEW/>" });
    // Pins the start and the end of the text and leaves open what becomes of the old payload
    // between them.
    EXPECT_TRUE (info().startsWith ("notes\n[Fennimax:BEGIN]\n<NEW/>\n[Fennimax:END]"));
    EXPECT_TRUE (info().endsWith ("written by hand"));
    EXPECT_EQ (call ("GetScoreState", { juce::var(), "Fennimax" }).toString(), "<NEW/>");
}

// A store and the next read agree on where the section ends: at the first end tag after its
// begin tag, whatever stands before the section.
TEST_F (EngineScriptTest, AStrayEndTagBeforeTheSectionIsNotItsEnd)
{
    info() = "[Fennimax:END] quoted by hand\n[Fennimax:BEGIN]\n<OLD/>\n[Fennimax:END]\nafter";
    EXPECT_EQ (call ("GetScoreState", { juce::var(), "Fennimax" }).toString(), "<OLD/>");

    // The search for the end tag must start after the begin tag. Taking the first one in the text
    // would find the quoted tag at the very start, ahead of the section.
    call ("StoreScoreState", { "Fennimax|<NEW/>" });
    EXPECT_EQ (info(), "[Fennimax:END] quoted by hand\n[Fennimax:BEGIN]\n<NEW/>\n[Fennimax:END]\nafter");
    EXPECT_EQ (call ("GetScoreState", { juce::var(), "Fennimax" }).toString(), "<NEW/>");
}

// Without "|" the whole line is the header, side letter included, so its id reads as 0 and
// the line is never handled; the lines around it are.
TEST_F (EngineScriptTest, AGuestLineWithoutBarHasNoIdAndIsSkipped)
{
    // Uses up the reset of the first call, which would otherwise empty the outbox written next.
    call ("HandleGuestRequest");
    temp ("guestOutbox.txt").replaceWithText ("G1:NODOT|a\r\nG2:NODOT\r\nG3:NODOT|c\r\n");
    // The skipped line is not counted, and it does not keep G3 from being handled.
    EXPECT_EQ ((int) call ("HandleGuestRequest"), 2);
    EXPECT_EQ (host->getRecords().traces, juce::StringArray ({ "nox 1 NODOT a", "nox 3 NODOT c" }));
}

TEST_F (EngineScriptTest, GuestMessagesAreRoutedByTypeAndCountedOnce)
{
    call ("HandleGuestRequest");  // the first call after the host starts resets the protocol files
    // One line per route: G1 names a method of Ombra and runs it; G2 has no dot and G4 has two,
    // and both go to the traced script. G3, addressed to TRV, is counted but leaves no trace
    // there. Only the first "|" ends the header, so G2 keeps "a|b" as its payload.
    temp ("guestOutbox.txt").replaceWithText ("G1:Ombra.StoreScoreState|Fennimax|<S/>\r\n"
                                              "G2:NODOT|a|b\r\n"
                                              "G3:TRV.anything|x\r\n"
                                              "G4:one.two.three|y\r\n");
    EXPECT_EQ ((int) call ("HandleGuestRequest"), 4);

    EXPECT_EQ (call ("GetScoreState", { juce::var(), "Fennimax" }).toString(), "<S/>");
    const auto& traces = host->getRecords().traces;
    EXPECT_EQ (traces, juce::StringArray ({ "nox 2 NODOT a|b", "nox 4 one.two.three y" }));
    // H0 means the host has sent nothing yet, and G4 is the last guest message taken.
    EXPECT_EQ (quill::test::readBytes (temp ("hostCommState.txt")), "currentMessageId=H0\nlastReceived=G4");

    // The outbox still holds the same four lines; they are skipped because their ids are not above
    // the last one received, G4.
    EXPECT_EQ ((int) call ("HandleGuestRequest"), 0) << "old ids are skipped";
    // HandleGuestRequest has run three times, and each run turns redrawing off and on again, even
    // this last one, which handled nothing.
    EXPECT_EQ (host->getScore().redrawWrites, juce::Array<bool> ({ false, true, false, true, false, true }));
}

TEST_F (EngineScriptTest, TheFirstCallAfterTheHostStartsEmptiesBothOutboxes)
{
    // Leftovers of an earlier session: a message that must not run now, and ids that no longer
    // apply.
    temp ("guestOutbox.txt").replaceWithText ("G1:Ombra.StoreScoreState|Fennimax|<OLD/>\r\n");
    temp ("hostOutbox.txt").replaceWithText ("H7:OTQ.USER_TRIGGER|\n");
    temp ("guestCommState.txt").replaceWithText ("currentMessageId=G1\r\nlastReceived=H7");

    EXPECT_EQ ((int) call ("HandleGuestRequest"), 0);
    EXPECT_EQ (quill::test::readBytes (temp ("guestOutbox.txt")), "");
    EXPECT_EQ (quill::test::readBytes (temp ("hostOutbox.txt")), "");
    // New host ids start again at H1, so an old lastReceived=H7 would wrongly confirm messages not
    // yet sent.
    EXPECT_EQ (quill::test::readBytes (temp ("guestCommState.txt")), "");
    EXPECT_EQ (quill::test::readBytes (temp ("hostVersion.txt")), "20240800");
    // The field is still empty, which shows that the old store request was dropped and not carried
    // out.
    EXPECT_EQ (info(), "");
}

TEST_F (EngineScriptTest, UserTriggerProductWritesTheHostMessageAndLaunchesTheApplication)
{
    EXPECT_TRUE ((bool) call ("UserTriggerProduct", { "OTQ", "" }));
    // QWL is not among the products installed by the fixture, yet its trigger is written like the
    // others.
    EXPECT_TRUE ((bool) call ("UserTriggerProduct", { "QWL", "key:Eb" }));
    EXPECT_EQ (quill::test::readBytes (temp ("hostOutbox.txt")), "H1:OTQ.USER_TRIGGER|\nH2:QWL.USER_TRIGGER|key:Eb\n");
    EXPECT_EQ (quill::test::readBytes (temp ("hostCommState.txt")), "currentMessageId=H2\nlastReceived=G0");

    const auto& launches = host->getRecords().launches;
    // One launch for each trigger, so the second does not rely on the first.
    ASSERT_EQ (launches.size(), 2);
    EXPECT_EQ (juce::File (launches[0].path), KitPaths::getKitRoot().getChildFile ("App/Noxara.app/Contents/MacOs/Noxara"));

    // Once the application confirms, the host outbox is trimmed of what it has taken.
    temp ("guestCommState.txt").replaceWithText ("currentMessageId=G0\r\nlastReceived=H2");
    // The trimming happens on this next trigger: H1 and H2 are covered by lastReceived=H2 and go,
    // while the numbering continues with H3.
    call ("UserTriggerProduct", { "OTQ", "" });
    EXPECT_EQ (quill::test::readBytes (temp ("hostOutbox.txt")), "H3:OTQ.USER_TRIGGER|\n");
}

TEST_F (EngineScriptTest, InvocationsRunTheNamedScriptMethodAndCarryTheMessageId)
{
    const auto outcome = host->invoke (7, "Ombra", "connectRequest", {});
    ASSERT_TRUE (outcome.succeeded()) << outcome.error.toString();
    // The reply wraps the method's own result in methodRes and returns the id given to invoke,
    // which ties an answer to its request.
    EXPECT_EQ ((int) outcome.result["msgId"], 7);
    EXPECT_TRUE ((bool) outcome.result["methodRes"]);
}

TEST_F (EngineScriptTest, LibraryFunctions)
{
    struct Case { const char* method; juce::Array<juce::var> args; juce::var expected; };
    // Several pairs sit on either side of a boundary: pitch 60 begins octave 4 while 59 is still
    // in octave 3, and 7 / 2 gives 3 truncated but 4 rounded up. A clef name that is not known
    // yields 41 and no error.
    const Case cases[] = {
        { "file_normalizePath", { "C:\\Users\\me\\Scores\\" }, "C:/Users/me/Scores" },
        { "file_normalizePath", { "/a/b/" }, "/a/b" },
        { "file_getBaseName", { "plain" }, "plain" },
        { "file_getBaseName", { "C:\\x\\y.sib" }, "y.sib" },
        { "music_getMidiPitchOctave", { 60 }, 4 },
        { "music_getMidiPitchOctave", { 59 }, 3 },
        { "math_truncDiv", { 7, 2 }, 3 },
        { "math_ceilDiv", { 7, 2 }, 4 },
        { "math_abs", { -5 }, 5 },
        { "utils_getCentralDiatonicPitchForClef", { "clef.bass.up.8" }, 29 },
        { "utils_getCentralDiatonicPitchForClef", { "clef.unknown" }, 41 },
        { "utils_Platform", {}, "MAC" },
    };
    // JUCE's Array returns a default value for an index out of range, so args[0] also works for
    // the case without arguments.
    for (const auto& c : cases)
        EXPECT_EQ (call (c.method, c.args), c.expected) << c.method << " " << c.args[0].toString();

    // Entries are separated by "|", and a key from its value by ":". An entry without a colon
    // becomes a key with an empty value, and the empty entry between two bars does not stop k2
    // from being read.
    const auto dictionary = call ("utils_PayloadToDictionary", { "key:value|flag||k2:v2" });
    EXPECT_EQ (dictionary["key"].toString(), "value");
    EXPECT_TRUE (dictionary.hasProperty ("flag"));
    EXPECT_EQ (dictionary["flag"].toString(), "");
    EXPECT_EQ (dictionary["k2"].toString(), "v2");
}

TEST_F (EngineScriptTest, DictionaryToJsonEscapesWhatJsonNeedsEscaped)
{
    auto* object = new juce::DynamicObject();
    // Holds a quote, a backslash and a line feed, each of which must be escaped inside a JSON
    // string.
    object->setProperty ("title", "say \"hi\"\\ now\nnext");
    object->setProperty ("pages", "3");
    const auto json = call ("utils_DictionaryToJson", { juce::var (object) }).toString();

    juce::var parsed;
    // Parsing the text back tests the escaping without fixing the key order or spacing. It is
    // fatal on failure, since the checks below need the parsed object.
    ASSERT_TRUE (juce::JSON::parse (json, parsed).wasOk()) << json;
    EXPECT_EQ (parsed["title"].toString(), "say \"hi\"\\ now\nnext");
    EXPECT_EQ (parsed["pages"].toString(), "3");
}

TEST_F (EngineScriptTest, SafeArgStopsTheScriptWithAClearMessage)
{
    auto* arg = new juce::DynamicObject();
    arg->setProperty ("other", 1);
    // Two different faults, an argument lacking the field and no argument at all, each with its
    // own message. Both end the script with the status exited, and the host can still run the
    // second call after the first.
    const auto missing = host->call ("Ombra", "safeArg", { juce::var (arg), "dataStr" });
    EXPECT_EQ (missing.status, standin::CallOutcome::Status::exited);
    const auto noArg = host->call ("Ombra", "safeArg", { juce::var(), "dataStr" });
    EXPECT_EQ (noArg.status, standin::CallOutcome::Status::exited);
    EXPECT_EQ (host->getRecords().messageBoxes,
               juce::StringArray ({ "An error occured. Argument 'dataStr' could not be found.",
                                    "An error occured. No argument was passed to the procedure." }));
}

TEST_F (EngineScriptTest, LocationsWalkTheSystemStaff)
{
    // Replaces the fixture's host with one whose score has three bars of 1024, 768 and 1024 ticks,
    // 2816 in all. The scripts are already in the kit root and just need loading again.
    host = std::make_unique<standin::StandinHost> (standin::StandinHost::Options { KitPaths::getKitRoot(), 20240800, false, { 1024, 768, 1024 } });
    host->loadPlugins();
    auto& script = host->getScriptHost();
    const auto score = host->getScoreValue();

    struct Case { int ticks; int bar, position; };
    // Tick 1024 belongs to the start of bar 2, not the end of bar 1. Tick 1800 is 1800 - 1024 -
    // 768 = 8 ticks into bar 3, and 99999 is held at the end of the last bar.
    for (const auto& c : { Case { 0, 1, 0 }, Case { 1024, 2, 0 }, Case { 1800, 3, 8 }, Case { 99999, 3, 1024 } })
    {
        const auto outcome = script.callWithValues ("Ombra", "Location_fromTicksClamped", { score, standin::ScriptValue::integer (c.ticks) });
        ASSERT_TRUE (outcome.succeeded()) << outcome.error.toString();
        EXPECT_EQ ((int) outcome.result["barNumber"], c.bar) << c.ticks;
        EXPECT_EQ ((int) outcome.result["position"], c.position) << c.ticks;

        // Passes the location on as the script value it was returned as; result is the converted
        // form used for the checks.
        const auto ticks = script.callWithValues ("Ombra", "Location_toTicks", { outcome.value });
        // The way back gives the same ticks, except that 99999 comes back as the score's length.
        EXPECT_EQ ((int) ticks.result, juce::jmin (c.ticks, 2816)) << c.ticks;
    }

    // 130 lies just past the middle of a 256 grid step, so it shows rounding to the nearest step:
    // 256, where rounding down would give 0.
    const auto location = script.callWithValues ("Ombra", "Location", { score, standin::ScriptValue::integer (1), standin::ScriptValue::integer (130) });
    const auto quantized = script.callWithValues ("Ombra", "Location_quantized", { location.value, standin::ScriptValue::integer (256) });
    ASSERT_TRUE (quantized.succeeded()) << quantized.error.toString();
    EXPECT_EQ ((int) quantized.result["barNumber"], 1);
    EXPECT_EQ ((int) quantized.result["position"], 256);
    const auto text = script.callWithValues ("Ombra", "Location_toString", { quantized.value });
    EXPECT_EQ (text.result.toString(), "1,256");
}
} // namespace engine_script_test
} // namespace
