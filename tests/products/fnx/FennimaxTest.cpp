#include "engine/product/ProductMgr.h"
#include "engine/product/ProductRegistry.h"
#include "engine/comm/web-socket/WebSocketAction.h"
#include "engine/platform/DialogService.h"
#include "engine/platform/Opener.h"
#include "products/fnx/Fennimax.h"
#include "products/fnx/FnxUtils.h"
#include "support/FakeActionSender.h"
#include "support/SoundFileTools.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace fnx
{
namespace
{
namespace fennimax_test
{
using Stem = FnxScoreState::Stem;

struct FennimaxTest : ::testing::Test
{
    quill::test::FakeActionSender sender;
    ProductRegistry registry;
    ProductMgr mgr { sender, registry };
    juce::File work;
    juce::StringArray alerts;
    juce::Array<juce::File> opened;

    void SetUp() override
    {
        work = quill::test::TestEnvironment::getHome().getChildFile ("fennimax-test/Stems");
        work.deleteRecursively();
        ASSERT_TRUE (work.createDirectory());
        platform::DialogService::setInterceptorForTesting ([this] (const platform::DialogService::Request& r) {
            alerts.add (r.message);
            return platform::DialogService::Answer::confirmed;
        });
        platform::Opener::setInterceptorForTesting ([this] (const juce::File& f) { opened.add (f); });
    }

    void TearDown() override
    {
        mgr.shutDownAllProducts();
        quill::test::pumpMessagesFor (20); // windows replaced on a trigger, and notices, go on a later turn
        platform::DialogService::setInterceptorForTesting (nullptr);
        platform::Opener::setInterceptorForTesting (nullptr);
        quill::test::getTempFolder().getChildFile ("Fennimax").deleteRecursively();
    }

    Fennimax& product() { return *static_cast<Fennimax*> (mgr.getOrCreateProduct (Fennimax::productCode)); }

    // A score state holding these stems (id, name, selected: 1 yes, 0 no, -1 not set).
    static juce::String stateXml (std::initializer_list<std::tuple<int, const char*, int>> stems, int autoIncr,
                                  const juce::String& folder = {})
    {
        juce::ValueTree tree (FnxScoreState::type);
        if (folder.isNotEmpty())
            tree.setProperty (FnxScoreState::exportFolder, folder, nullptr);
        auto list = FnxScoreState (tree).getOrCreateStemList();
        list.getTree().setProperty (FnxScoreState::StemList::stemIdAutoIncr, autoIncr, nullptr);
        for (const auto& [id, name, selected] : stems)
        {
            Stem stem (id, name);
            if (selected >= 0)
                stem.getTree().setProperty (Stem::selected, selected == 1, nullptr);
            list.appendStem (stem);
        }
        return tree.toXmlString (juce::XmlElement::TextFormat().singleLine());
    }

    juce::String status (int id) { return FnxScoreState (product().getScoreState()).findStemById (id)->getTree()[Stem::exportStatus].toString(); }

    static juce::var object (const juce::String& json) { return juce::JSON::parse (json); }
    // JSON text in the writer's one-line layout, members in the order given.
    static juce::String oneLine (const juce::String& json) { return juce::JSON::toString (juce::JSON::parse (json), true); }

    // An AIFF written by sox: half a second of a chord, stereo.
    juce::File soxAiff (const juce::String& name, int rate, int bits, bool floating = false)
    {
        const auto file = work.getChildFile (name + ".aiff");
        juce::StringArray args { "sox", "-n", "-r", juce::String (rate), "-c", "2", "-b", juce::String (bits) };
        if (floating)
            args.addArray ({ "-e", "floating-point", "-t", "aifc" });
        args.addArray ({ file.getFullPathName(), "synth", "0.5", "sine", "440", "sine", "660" });
        EXPECT_EQ (quill::test::runForOutput (args), "");
        return file;
    }

    // Rate, channels and depth as soxi reports them.
    static juce::String soxi (const juce::File& f)
    {
        return quill::test::soxInfo (f, "-r") + " " + quill::test::soxInfo (f, "-c") + " " + quill::test::soxInfo (f, "-b");
    }
};
} // namespace fennimax_test

using fennimax_test::FennimaxTest;
using fennimax_test::Stem;

TEST_F (FennimaxTest, PayloadSplitsFolderAndStoredStems)
{
    const auto stored = FennimaxTest::stateXml ({ { 8, "Fl", -1 } }, 8);
    const auto storedWithFolder = FennimaxTest::stateXml ({ { 8, "Fl", -1 } }, 8, "/kept/Stems");
    struct Case { juce::String payload; const char* folder; int stems; };
    const Case cases[] {
        { "/m/S|" + stored, "/m/S", 1 },
        { "/m/A|B Scores|" + stored, "/m/A|B Scores", 1 },   // a "|" in the folder
        { "/m/A|B Scores|", "/m/A|B Scores", 0 },            // and no state stored
        { "|", "", 0 },
        { stored, "", 1 },                                  // no "|": all of it is the state
        { "/m/S|<SCORE_STATE", "/m/S", 0 },                 // unreadable: empty
        { "/m/S|" + storedWithFolder, "/kept/Stems", 1 },   // a stored folder wins
        { "", "", 0 },
    };
    auto& tool = product();
    for (const auto& c : cases)
    {
        tool.processHostMessageStr ("USER_TRIGGER", c.payload);
        const auto tree = tool.getScoreState();
        EXPECT_EQ (tree.getType(), FnxScoreState::type) << c.payload;
        EXPECT_EQ (tree[FnxScoreState::exportFolder].toString(), c.folder) << c.payload;
        EXPECT_EQ (tree.getChildWithName (FnxScoreState::StemList::type).getNumChildren(), c.stems) << c.payload;
    }
    EXPECT_EQ (sender.connectionRequests, (int) std::size (cases));
}

// A state stored in a score from elsewhere: one that hung the XML reader, one nested deep
// enough to overflow the stack, one cut short. The tool opens empty and says so once.
TEST_F (FennimaxTest, AStoredStateThatCannotBeReadOpensEmptyAndIsToldOnce)
{
    juce::String deep;
    for (int i = 0; i < 100000; ++i)
        deep << "<E>";
    const juce::String payloads[] {
        R"(a|<E w=""><??>b)",
        "a|" + deep,
        "a|<SCORE_STATE exportFolder=\"/x\"",
    };
    // A readable state, or none stored, is not told: the notices come in order, so a notice
    // of these would come before the first one below.
    product().processHostMessageStr ("USER_TRIGGER", "/m/S|" + FennimaxTest::stateXml ({ { 8, "Fl", -1 } }, 8));
    product().processHostMessageStr ("USER_TRIGGER", "/m/S|");
    for (const auto& payload : payloads)
    {
        auto& tool = product();
        tool.processHostMessageStr ("USER_TRIGGER", payload);
        const auto tree = tool.getScoreState();
        EXPECT_EQ (tree.getNumChildren(), 0) << payload.substring (0, 40);
        EXPECT_EQ (tree[FnxScoreState::exportFolder].toString(), "a") << payload.substring (0, 40);
        EXPECT_NE (tool.getGadget(), nullptr);
        ASSERT_TRUE (quill::test::pumpMessagesUntil ([this] { return ! alerts.isEmpty(); })) << payload.substring (0, 40);
        EXPECT_EQ (alerts.size(), 1);
        EXPECT_TRUE (alerts[0].contains ("Fennimax")) << alerts[0];
        alerts.clear();
    }
}

TEST_F (FennimaxTest, StemNamesFromShortNames)
{
    struct Case { juce::String names; juce::String stem; };
    const Case cases[] {
        { "Vln. I|Vla.", "Vln-I_Vla" },
        { "A|", "A_" },
        { "Fl.|Ob.|Cl. in A", "Fl_Ob_Cl-in-A" },
        { "a/b:c?d*e\"f<g>h", "abcdefgh" },
        { "", "" },
        { juce::String::repeatedString ("x", 200), juce::String::repeatedString ("x", 128) },
    };
    for (const auto& c : cases)
        EXPECT_EQ (FnxUtils::stemNameFromShortNameList (c.names), c.stem) << c.names;
}

TEST_F (FennimaxTest, AddAsksForTheNextIdsAndAppendsWhatTheScriptTagged)
{
    auto& tool = product();
    tool.processHostMessageStr ("USER_TRIGGER", "/m/S|" + FennimaxTest::stateXml ({}, 7));
    tool.addStemFromSelection();
    tool.addStemFromSelection();
    ASSERT_EQ (sender.sent.size(), 2u);
    EXPECT_EQ (sender.sent[0].method, "addStemFromSelection");
    EXPECT_EQ (juce::JSON::toString (sender.sent[0].arg, true), oneLine (R"({"newStemId":8})"));
    EXPECT_EQ (juce::JSON::toString (sender.sent[1].arg, true), oneLine (R"({"newStemId":9})"));

    const auto reply = sender.sent[1].onResponse;
    reply (object (R"({"stemId":8,"name":"Vln. I|Vla.","staffCount":2})"));
    reply (object (R"({"stemId":0,"name":"Fl.","staffCount":2})")); // nothing tagged: nothing added
    reply (object (R"({"stemId":9,"name":"","staffCount":0})"));
    reply (juce::var (false));
    reply (object ("[1]"));
    EXPECT_EQ (alerts, juce::StringArray ("Please select one or more staves from the score first."));

    const auto list = tool.getScoreState().getChildWithName (FnxScoreState::StemList::type);
    ASSERT_EQ (list.getNumChildren(), 1);
    EXPECT_EQ ((int) list.getChild (0)[Stem::id], 8);
    EXPECT_EQ (list.getChild (0)[Stem::name].toString(), "Vln-I_Vla");
    EXPECT_FALSE (list.getChild (0).hasProperty (Stem::selected));
    EXPECT_EQ ((int) list[FnxScoreState::StemList::stemIdAutoIncr], 9) << "ids are never handed out twice";
}

TEST_F (FennimaxTest, RemoveWaitsForTheReply)
{
    auto& tool = product();
    tool.processHostMessageStr ("USER_TRIGGER", "/m/S|" + FennimaxTest::stateXml ({ { 8, "A", -1 }, { 9, "B", -1 } }, 9));
    tool.removeStem (8);
    ASSERT_EQ (sender.sent.size(), 1u);
    EXPECT_EQ (juce::JSON::toString (sender.sent[0].arg, true), oneLine (R"({"stemId":8})"));
    FnxScoreState state (tool.getScoreState());
    EXPECT_TRUE (state.findStemById (8).has_value());
    sender.sent[0].onResponse (juce::var (false));
    EXPECT_TRUE (state.findStemById (8).has_value());
    sender.sent[0].onResponse (object (R"({"stemId":8})"));
    EXPECT_FALSE (state.findStemById (8).has_value());
    EXPECT_TRUE (state.findStemById (9).has_value());
}

TEST_F (FennimaxTest, ExportRunsOverTheSelectedStemsInOrder)
{
    auto& tool = product();
    tool.processHostMessageStr ("USER_TRIGGER", work.getFullPathName() + "|"
                                                    + FennimaxTest::stateXml ({ { 1, "One", 1 }, { 2, "Two", 0 }, { 3, "Three", -1 } }, 3));
    tool.getState().setProperty (FnxState::audioFormat, "Mp3", nullptr);
    tool.getState().setProperty (FnxState::bitRate, "192kbps", nullptr);
    tool.exportStems();
    ASSERT_EQ (sender.sent.size(), 1u);
    EXPECT_EQ (sender.sent[0].method, "exportStems");
    EXPECT_EQ (juce::JSON::toString (sender.sent[0].arg, true),
               oneLine ("{\"exportFolder\":\"" + work.getFullPathName()
                        + R"(","stemList":[{"id":1,"name":"One"}],"sampleRate":"Default","bitDepth":"Default","bitRate":"192kbps","audioFormat":"Mp3"})"));
    EXPECT_EQ (status (1), "Processing");
    EXPECT_EQ (status (2), "");

    // The host wrote the MP3: the stem is exported, the folder opened, the next stem asked for.
    const auto one = work.getChildFile ("One.mp3");
    ASSERT_TRUE (one.replaceWithText ("mp3 bytes"));
    sender.sent[0].onResponse (object (R"({"stemId":1,"status":"Exported","file":")" + one.getFullPathName() + "\"}"));
    EXPECT_EQ (status (1), "Exported");
    EXPECT_EQ (one.loadFileAsString(), "mp3 bytes");
    EXPECT_EQ (opened, juce::Array<juce::File> { work });
    ASSERT_EQ (sender.sent.size(), 2u);
    EXPECT_EQ (sender.sent[1].arg["stemList"][0]["id"].toString(), "3");

    // The last stem's file is missing: it failed, and the run is over.
    sender.sent[1].onResponse (object (R"({"stemId":3,"status":"Exported","file":")" + work.getChildFile ("Three.mp3").getFullPathName() + "\"}"));
    EXPECT_EQ (status (3), "Failed");
    EXPECT_EQ (sender.sent.size(), 2u);
    EXPECT_EQ (opened.size(), 1);
    EXPECT_EQ (status (2), "");

    // Nothing selected: nothing sent.
    for (int id : { 1, 3 })
        FnxScoreState (tool.getScoreState()).findStemById (id)->getTree().setProperty (Stem::selected, false, nullptr);
    tool.exportStems();
    EXPECT_EQ (sender.sent.size(), 2u);
}

TEST_F (FennimaxTest, FailuresAreNotShownAsSuccess)
{
    auto& tool = product();
    const auto outside = work.getParentDirectory().getChildFile ("Elsewhere.aiff");
    ASSERT_TRUE (outside.replaceWithText ("not touched"));
    const auto wrongName = work.getChildFile ("Other.aiff");
    ASSERT_TRUE (wrongName.replaceWithText ("not touched"));
    const auto unreadable = work.getChildFile ("A.aiff");
    ASSERT_TRUE (unreadable.replaceWithText ("not audio"));
    struct Case { juce::var reply; const char* status; bool goesOn; };
    const Case cases[] {
        { juce::var (false), "Failed", false },
        { object ("[]"), "Failed", false },
        { object (R"({"stemId":1,"status":"Failed","file":""})"), "Failed", true },
        { object (R"({"stemId":1,"status":"Exported","file":")" + outside.getFullPathName() + "\"}"), "Failed", true },
        { object (R"({"stemId":1,"status":"Exported","file":")" + wrongName.getFullPathName() + "\"}"), "Failed", true },
        { object (R"({"stemId":1,"status":"Exported","file":")" + unreadable.getFullPathName() + "\"}"), "Failed", true },
        { object (R"({"stemId":1,"status":"Exported","file":"A.aiff"})"), "Failed", true },
        { WebSocketAction::failedReply(), "Failed", false }, // the script stopped, or the host went away
    };
    for (const auto& c : cases)
    {
        sender.sent.clear();
        tool.processHostMessageStr ("USER_TRIGGER", work.getFullPathName() + "|" + FennimaxTest::stateXml ({ { 1, "A", -1 }, { 2, "B", -1 } }, 2));
        tool.getState().setProperty (FnxState::audioFormat, "Wav", nullptr);
        tool.exportStems();
        ASSERT_EQ (sender.sent.size(), 1u);
        sender.sent[0].onResponse (c.reply);
        EXPECT_EQ (status (1), c.status) << juce::JSON::toString (c.reply);
        EXPECT_EQ (sender.sent.size(), c.goesOn ? 2u : 1u) << juce::JSON::toString (c.reply);
    }
    EXPECT_TRUE (opened.isEmpty());
    for (const auto& f : { outside, wrongName, unreadable })
        EXPECT_TRUE (f.loadFileAsString().contains ("not")) << f.getFullPathName();
    EXPECT_FALSE (work.getChildFile ("A.wav").exists());
}

// A stem stored while its export was under way (the window closed before the reply) is
// settled on the next opening by its file in the export folder.
TEST_F (FennimaxTest, StemsStoredWhileExportingShowWhetherTheirFileWasMade)
{
    struct Case { const char* stored; const char* fileThere; const char* shown; };
    const Case cases[] {
        { "Processing", "A.wav", "Exported" },
        { "Processing", "A.mp3", "Exported" },
        { "Cued", "A.aiff", "Exported" },
        { "Processing", nullptr, "Failed" },
        { "Processing", "B.wav", "Failed" },  // another stem's file
        { "Exported", nullptr, "Exported" },
        { "Failed", "A.wav", "Failed" },
        { "Idle", "A.wav", "Idle" },
    };
    auto& tool = product();
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.stored) + " " + (c.fileThere != nullptr ? c.fileThere : "no file"));
        for (const auto& f : work.findChildFiles (juce::File::findFiles, false))
            f.deleteFile();
        if (c.fileThere != nullptr)
        {
            ASSERT_TRUE (work.getChildFile (c.fileThere).replaceWithText ("audio"));
        }

        juce::ValueTree tree (FnxScoreState::type);
        Stem stem (1, "A");
        stem.getTree().setProperty (Stem::exportStatus, c.stored, nullptr);
        FnxScoreState (tree).getOrCreateStemList().appendStem (stem);
        tool.processHostMessageStr ("USER_TRIGGER", work.getFullPathName() + "|" + tree.toXmlString (juce::XmlElement::TextFormat().singleLine()));
        EXPECT_EQ (status (1), c.shown);
    }
}

TEST_F (FennimaxTest, AReplyForARemovedStemMarksNothingAndTheRunGoesOn)
{
    auto& tool = product();
    tool.processHostMessageStr ("USER_TRIGGER", work.getFullPathName() + "|" + FennimaxTest::stateXml ({ { 1, "A", -1 }, { 2, "B", -1 } }, 2));
    tool.exportStems();
    auto stem = FnxScoreState (tool.getScoreState()).findStemById (1);
    FnxScoreState (tool.getScoreState()).getOrCreateStemList().removeStem (*stem);
    const auto file = work.getChildFile ("A.aiff");
    sender.sent[0].onResponse (object (R"({"stemId":1,"status":"Exported","file":")" + file.getFullPathName() + "\"}"));
    EXPECT_TRUE (opened.isEmpty());
    ASSERT_EQ (sender.sent.size(), 2u);
    EXPECT_EQ (status (2), "Processing");
}

TEST_F (FennimaxTest, ConversionToWavKeepsRateChannelsDepthAndSamples)
{
    struct Case { int rate; int bits; bool floating; const char* soxi; };
    const Case cases[] {
        { 48000, 24, false, "48000 2 24" },
        { 44100, 16, false, "44100 2 16" },
        { 48000, 32, true, "48000 2 32" },
    };
    for (const auto& c : cases)
    {
        const auto source = soxAiff ("Stem", c.rate, c.bits, c.floating);
        const auto sourceHash = quill::test::runForOutput ({ "sh", "-c", "sox '" + source.getFullPathName() + "' -t f32 - | md5sum" });
        ASSERT_EQ (sourceHash.length(), 35) << sourceHash;
        ASSERT_FALSE (sourceHash.startsWith ("d41d8cd9")) << "the samples of an empty stream";
        ASSERT_EQ (Fennimax::convertToFileFormat (source, "Wav"), Fennimax::Conversion::converted) << c.soxi;
        const auto target = work.getChildFile ("Stem.wav");
        EXPECT_FALSE (source.exists()) << c.soxi;
        ASSERT_TRUE (target.existsAsFile()) << c.soxi;
        EXPECT_EQ (FennimaxTest::soxi (target), c.soxi);
        EXPECT_EQ (quill::test::runForOutput ({ "sh", "-c", "sox '" + target.getFullPathName() + "' -t f32 - | md5sum" }), sourceHash) << c.soxi;
        EXPECT_EQ (work.getNumberOfChildFiles (juce::File::findFiles), 1) << "no temporary file left";
        target.deleteFile();
    }
}

TEST_F (FennimaxTest, AnOlderLargerWavIsReplacedWhole)
{
    const auto target = work.getChildFile ("Stem.wav");
    ASSERT_TRUE (target.replaceWithData (juce::MemoryBlock (2 * 1000 * 1000, true).getData(), 2 * 1000 * 1000));
    const auto source = soxAiff ("Stem", 44100, 16);
    ASSERT_EQ (Fennimax::convertToFileFormat (source, "Wav"), Fennimax::Conversion::converted);
    EXPECT_LT (target.getSize(), 200 * 1000);
    EXPECT_EQ (FennimaxTest::soxi (target), "44100 2 16");
}

TEST_F (FennimaxTest, FilesOfTheRightFormatAreLeftByteForByte)
{
    const auto aiff = soxAiff ("Stem", 44100, 24);
    const auto mp3 = work.getChildFile ("Stem.mp3");
    ASSERT_TRUE (mp3.replaceWithText ("mp3"));
    struct Case { juce::File file; const char* format; };
    const Case cases[] { { aiff, "Aiff" }, { aiff, "Default" }, { mp3, "Mp3" }, { mp3, "Default" }, { aiff, "Flac" } };
    for (const auto& c : cases)
    {
        juce::MemoryBlock before;
        c.file.loadFileAsData (before);
        const auto modified = c.file.getLastModificationTime();
        EXPECT_EQ (Fennimax::convertToFileFormat (c.file, c.format), Fennimax::Conversion::untouched) << c.format;
        juce::MemoryBlock after;
        c.file.loadFileAsData (after);
        EXPECT_EQ (before, after) << c.format;
        EXPECT_EQ (c.file.getLastModificationTime(), modified) << c.format;
    }
    EXPECT_EQ (work.getNumberOfChildFiles (juce::File::findFiles), 2);
}
} // namespace
} // namespace fnx
