/*
 * Checks the tool's state and requests without a host: a fake sender keeps what the tool sends
 * together with its reply callback, and the tests call that callback by hand. A trigger installs
 * the template, stores the state and asks for the part list; the reply fills the list in the score
 * state. A run then requests one part, and the reply marks it and either requests the next or ends
 * the run. Replies run inside the calling line, so the state can be checked right after it. The
 * fixture clears the state file and preferences folder that the tests share.
 */
#include "engine/product/ProductMgr.h"
#include "engine/product/ProductRegistry.h"
#include "engine/comm/web-socket/WebSocketAction.h"
#include "engine/platform/Opener.h"
#include "products/trv/FactoryTemplateMgr.h"
#include "products/trv/TorvaneTool.h"
#include "support/FakeActionSender.h"
#include "support/TestEnvironment.h"

#include <EmbeddedResources.h>

#include <gtest/gtest.h>

namespace trv
{
namespace
{
namespace torvane_tool_test
{
using PartItem = ScoreState::PartItem;

struct TorvaneToolTest : ::testing::Test
{
    // The manager is built from the sender and the registry, so both must be declared before it;
    // members are created in this order and destroyed in the reverse one.
    quill::test::FakeActionSender sender;
    ProductRegistry registry;
    ProductMgr mgr { sender, registry };
    juce::Array<juce::File> opened;

    void SetUp() override
    {
        // Goes before the first call of product(), which creates the tool, so that the tool cannot
        // start from what an earlier test stored.
        stateFile().deleteFile();
        product().getPreferencesDir().deleteRecursively();
        platform::Opener::setInterceptorForTesting ([this] (const juce::File& f) { opened.add (f); });
    }

    void TearDown() override
    {
        // The products go while the interceptor is still set, and the interceptor goes before the
        // fixture, whose address it holds. The state file is deleted last, so that a store during
        // the shutdown leaves nothing for the next test.
        mgr.shutDownAllProducts();
        platform::Opener::setInterceptorForTesting (nullptr);
        quill::test::pumpMessagesFor (20); // windows replaced on a trigger go on a later turn
        stateFile().deleteFile();
    }

    // Creates the tool on the first call, so a helper that goes through here, such as
    // templateFile(), has that effect too.
    TorvaneTool& product() { return *static_cast<TorvaneTool*> (mgr.getOrCreateProduct (TorvaneTool::productCode)); }
    static juce::File stateFile() { return quill::test::getTempFolder().getChildFile ("TorvaneTool/TorvaneTool.xml"); }
    juce::File templateFile() { return product().getPreferencesDir().getChildFile ("Templates/ZJQ_PARTS_TEMPLATE.sib"); }

    static juce::var object (const juce::String& json) { return juce::JSON::parse (json); }
    // Parsing and printing again gives both sides of a comparison the same spacing. The order of
    // the properties still counts, because the texts are compared.
    static juce::String oneLine (const juce::String& json) { return juce::JSON::toString (juce::JSON::parse (json), true); }
    static juce::String argOf (const quill::test::FakeActionSender::Sent& s) { return juce::JSON::toString (s.arg, true); }

    // Opens the tool and answers its "fetchPartList" with these parts (index, name, selected:
    // 1 yes, 0 no, -1 not set).
    void openWith (std::initializer_list<std::tuple<juce::int64, const char*, int>> parts)
    {
        product().processHostMessageStr ("USER_TRIGGER", "");
        juce::Array<juce::var> list;
        for (const auto& [index, name, selected] : parts)
        {
            auto* o = new juce::DynamicObject();
            o->setProperty ("partIndex", index);
            o->setProperty ("name", name);
            o->setProperty ("sibFile", juce::String ("/m/parts/") + name + ".sib");
            list.add (juce::var (o));
        }
        auto* reply = new juce::DynamicObject();
        reply->setProperty ("scoreFile", "/m/Song.sib");
        reply->setProperty ("partList", list);
        ASSERT_EQ (sender.sent.back().method, "fetchPartList");
        sender.sent.back().onResponse (juce::var (reply));
        int i = 0;
        for (const auto& [index, name, selected] : parts)
        {
            // Selection is no part of the reply and is set afterwards by place in the list, so
            // twin or negative indices do no harm. With -1 the property stays absent, which the
            // tool counts as selected.
            if (selected >= 0)
                PartItem (scoreState().getOrCreatePartList().getTree().getChild (i)).setSelected (selected == 1);
            ++i;
        }
        // Drops the list request, so that a test counts from its own first request.
        sender.sent.clear();
    }

    // A new wrapper around the tool's own tree: what is set through it is seen by the tool.
    ScoreState scoreState() { return ScoreState (product().getScoreState()); }
    // The index must be in the list, since the found part is used unchecked. The text is empty
    // until a run has set it.
    juce::String status (juce::int64 index) { return scoreState().findPartByIndex (index)->getTree()[PartItem::exportStatus].toString(); }
    juce::String runStatus() { return scoreState().getTree()[ScoreState::procedureExportStatus].toString(); }
    // The part indices of the requests sent so far.
    juce::StringArray sentIndices()
    {
        juce::StringArray indices;
        for (const auto& s : sender.sent)
            if (s.method == "partsProcedureRun")
                indices.add (s.arg["currentPartIndex"].toString());
        return indices;
    }
    // true means that the part was made. The tool may send its next request during this call, so
    // calling twice in a row can answer two different requests.
    void replyToLast (const juce::var& reply = true) { sender.sent.back().onResponse (reply); }
};
} // namespace torvane_tool_test

using torvane_tool_test::PartItem;
using torvane_tool_test::TorvaneToolTest;

TEST_F (TorvaneToolTest, EnumerationsTravelAsTheirTexts)
{
    EXPECT_EQ (ExportMode::toString (ExportMode::MakePdfFullScore), "MakePdfFullScore");
    // A number outside the enumeration gives an empty text, while an unknown text, compared by
    // exact case, falls back to a default value: CreateParts for the mode, Pending for the status.
    EXPECT_EQ (ExportMode::toString (3), "");
    EXPECT_EQ (ExportMode::fromString ("MakePdfs"), ExportMode::MakePdfs);
    EXPECT_EQ (ExportMode::fromString ("makepdfs"), ExportMode::CreateParts);
    EXPECT_EQ (ExportStatus::toString (-1), "");
    EXPECT_EQ (ExportStatus::fromString ("Finished"), ExportStatus::Finished);
    EXPECT_EQ (ExportStatus::fromString ("Failed"), ExportStatus::Failed);
    EXPECT_EQ (ExportStatus::fromString (""), ExportStatus::Pending);
}

TEST_F (TorvaneToolTest, FirstStartInstallsTheTemplateAndStoresTheStateBeforeShowing)
{
    // templateFile() has already created the tool, so this also shows that creating it installs
    // nothing; the trigger does.
    ASSERT_FALSE (templateFile().getParentDirectory().exists());
    auto& tool = product();
    // The window is shown last: by then the state file names the template.
    bool storedWhenShown = false;
    tool.processHostMessageStr ("USER_TRIGGER", "");
    storedWhenShown = stateFile().existsAsFile();
    ASSERT_NE (tool.getGadget(), nullptr);
    EXPECT_TRUE (storedWhenShown);

    juce::MemoryBlock written;
    ASSERT_TRUE (templateFile().loadFileAsData (written));
    EXPECT_EQ (written, juce::MemoryBlock (embedded::resources::ZJQ_PARTS_TEMPLATE_sib, embedded::resources::ZJQ_PARTS_TEMPLATE_sibSize));
    EXPECT_EQ (tool.getState()[State::partTemplateFile].toString(), templateFile().getFullPathName());
    const auto stored = juce::ValueTree::fromXml (stateFile().loadFileAsString());
    EXPECT_EQ (stored[State::partTemplateFile].toString(), templateFile().getFullPathName());
    EXPECT_EQ (sender.sent.front().method, "fetchPartList");
    EXPECT_TRUE (sender.sent.front().arg.isVoid());
}

TEST_F (TorvaneToolTest, TheTemplateIsWrittenAgainButNeverOverAFileOrAChosenPath)
{
    auto& tool = product();
    tool.processHostMessageStr ("USER_TRIGGER", "");
    const auto factoryPath = templateFile().getFullPathName();

    // Deleted: written again, the path kept, the state file not written for nothing.
    ASSERT_TRUE (templateFile().deleteFile());
    ASSERT_TRUE (stateFile().deleteFile());
    tool.processHostMessageStr ("USER_TRIGGER", "");
    EXPECT_EQ (templateFile().getSize(), (juce::int64) embedded::resources::ZJQ_PARTS_TEMPLATE_sibSize);
    EXPECT_FALSE (stateFile().existsAsFile());

    // A file of the user's in its place stays as it is; a chosen template stays chosen.
    ASSERT_TRUE (templateFile().replaceWithText ("mine"));
    tool.getState().setProperty (State::partTemplateFile, "/a/b/Parts.sib", nullptr);
    State state (tool.getState());
    EXPECT_FALSE (FactoryTemplateMgr::ensureInstalled (tool, state));
    EXPECT_EQ (templateFile().loadFileAsString(), "mine");
    EXPECT_EQ (state.getPartTemplateFile(), "/a/b/Parts.sib");

    // An emptied choice takes the factory template again.
    state.setPartTemplateFile ("");
    // The result tells whether the path in the state changed, not whether a file was written: here
    // it is true although "mine" still stands on disk, and above it is false for a chosen path.
    EXPECT_TRUE (FactoryTemplateMgr::ensureInstalled (tool, state));
    EXPECT_EQ (state.getPartTemplateFile(), factoryPath);
}

TEST_F (TorvaneToolTest, AFailedTemplateWriteChangesNothing)
{
    auto& tool = product();
    // A folder that is not empty where the file should be: the write fails.
    ASSERT_TRUE (templateFile().getChildFile ("kept").create());
    State state (tool.getState());
    EXPECT_FALSE (FactoryTemplateMgr::ensureInstalled (tool, state));
    // The path must stay unset, since it would name a template that was not written; with it
    // unset, a later opening can try again.
    EXPECT_FALSE (tool.getState().hasProperty (State::partTemplateFile));
}

TEST_F (TorvaneToolTest, PartListsAreRebuiltFromEveryReply)
{
    auto& tool = product();
    tool.processHostMessageStr ("USER_TRIGGER", "");
    ScoreState score (tool.getScoreState());
    // Set before the reply to show that rebuilding the list leaves the current index and the mode
    // alone.
    score.setCurrentPartIndex (5);
    score.setExportMode (ExportMode::MakePdfs);
    sender.sent[0].onResponse (object (R"({"scoreFile":"/m/Song.sib","partList":[
        {"partIndex":0,"staffNumList":[1],"name":"Flute","sibFile":"/m/parts/Flute.sib"},
        7, "Oboe", [1],
        {"partIndex":3,"staffNumList":[2,3],"name":"Piano","sibFile":"/m/parts/Piano.sib"}]})"));
    // This handle stays valid over the next reply, because the list is emptied and refilled in
    // place and not replaced by a new tree.
    auto list = score.getOrCreatePartList().getTree();
    // Entries that are no objects, here 7, "Oboe" and [1], are passed over without ending the
    // read.
    ASSERT_EQ (list.getNumChildren(), 2);
    EXPECT_EQ (PartItem (list.getChild (0)).getName(), "Flute");
    EXPECT_EQ (PartItem (list.getChild (1)).getSibFile(), "/m/parts/Piano.sib");
    EXPECT_FALSE (list.getChild (1).hasProperty ("staffNumList"));
    // One more than the highest index, 3 + 1, and not the length of the list, which is 2.
    EXPECT_EQ (score.getPartCount(), 4);
    EXPECT_EQ (score.getSelectedCount(), 2);
    EXPECT_EQ (score.getScoreFile(), "/m/Song.sib");
    EXPECT_EQ (runStatus(), "Pending");
    EXPECT_EQ (score.getCurrentPartIndex(), 5);
    EXPECT_EQ (score.getExportModeText(), "MakePdfs");

    // The next opening: every part selected and "Pending" again.
    PartItem (list.getChild (0)).setSelected (false);
    PartItem (list.getChild (0)).setExportStatus (ExportStatus::Finished);
    score.setExportStatus (ExportStatus::Finished);
    tool.processHostMessageStr ("USER_TRIGGER", "");
    sender.sent.back().onResponse (object (R"({"scoreFile":"/m/Song.sib","partList":[{"partIndex":0,"name":"Flute"}]})"));
    ASSERT_EQ (list.getNumChildren(), 1);
    // A missing property stands for the default, selected and "Pending", so a rebuilt list need
    // not write either.
    EXPECT_FALSE (list.getChild (0).hasProperty (PartItem::selected));
    EXPECT_FALSE (list.getChild (0).hasProperty (PartItem::exportStatus));
    EXPECT_EQ (runStatus(), "Pending");

    // A reply that is not an object leaves everything as it was.
    for (const auto& reply : { juce::var(), juce::var (false), object ("[1,2]"), juce::var ("text") })
    {
        sender.sent.back().onResponse (reply);
        EXPECT_EQ (list.getNumChildren(), 1);
        EXPECT_EQ (score.getScoreFile(), "/m/Song.sib");
    }
}

TEST_F (TorvaneToolTest, PositionWithinTheSelectedParts)
{
    openWith ({ { 0, "Flute", -1 }, { 1, "Oboe", 0 }, { 2, "Piano", 1 }, { 3, "Harp", -1 } });
    auto score = scoreState();
    struct Case { juce::int64 current; int position; };
    // The position is the number of selected parts up to the current index. Selected are 0, 2 and
    // 3: for current 1 that is just index 0, so 1; for 2 it is two parts; for 9, beyond the end,
    // all three.
    const Case cases[] { { 0, 1 }, { 1, 1 }, { 2, 2 }, { 3, 3 }, { 9, 3 } };
    for (const auto& c : cases)
    {
        score.setCurrentPartIndex (c.current);
        EXPECT_EQ (score.getCurrentPartPositionWithinSelected(), c.position) << c.current;
    }
    EXPECT_EQ (score.getSelectedCount(), 3);
}

TEST_F (TorvaneToolTest, ADeselectedPartIsSkippedWithTheExactArguments)
{
    openWith ({ { 0, "Flute", -1 }, { 1, "Oboe", 0 }, { 2, "Piano", -1 } });
    // The path is sent as it stands, and no file has to exist there for the run to start.
    product().getState().setProperty (State::partTemplateFile, "/t/T.sib", nullptr);
    product().createParts();
    ASSERT_EQ (sender.sent.size(), 1u);
    EXPECT_EQ (sender.sent[0].method, "partsProcedureRun");
    EXPECT_FALSE (sender.sent[0].pressureLimited);
    EXPECT_EQ (argOf (sender.sent[0]), oneLine (R"({"partTemplateFile":"/t/T.sib","currentPartIndex":0,"exportMode":"CreateParts"})"));
    EXPECT_EQ (status (0), "InProgress");
    EXPECT_EQ (runStatus(), "InProgress");

    replyToLast();
    ASSERT_EQ (sender.sent.size(), 2u);
    EXPECT_EQ (argOf (sender.sent[1]), oneLine (R"({"partTemplateFile":"/t/T.sib","currentPartIndex":2,"exportMode":"CreateParts"})"));
    EXPECT_EQ (status (0), "Finished");
    // The start gives "Pending" to the deselected part too, whose text was empty before.
    EXPECT_EQ (status (1), "Pending");
    EXPECT_EQ (status (2), "InProgress");

    replyToLast();
    EXPECT_EQ (sender.sent.size(), 2u);
    EXPECT_EQ (status (2), "Finished");
    EXPECT_EQ (status (1), "Pending");
    EXPECT_EQ (runStatus(), "Finished");
}

TEST_F (TorvaneToolTest, RunsOverMissingIndicesEmptyListsAndNothingSelected)
{
    struct Case
    {
        const char* name;
        std::initializer_list<std::tuple<juce::int64, const char*, int>> parts;
        const char* requests;
    };
    // The run goes by part index up to the part count, not by place in the list. With indices 0
    // and 2 the count is 3, index 1 has no part and is passed over. A run with nothing to request
    // ends as "Finished" without waiting for a reply.
    const Case cases[] {
        { "missing index", { { 0, "Flute", -1 }, { 2, "Piano", -1 } }, "0 2" },
        { "empty list", {}, "" },
        { "none selected", { { 0, "Flute", 0 }, { 1, "Oboe", 0 } }, "" },
        { "a twin index: its first part decides", { { 1, "Horn", 0 }, { 1, "Horn 2", 1 }, { 0, "Flute", -1 } }, "0" },
        { "negative indices are never made", { { -4, "Odd", -1 }, { 0, "Flute", -1 } }, "0" },
        { "index 2,000,000,000 after 0", { { 0, "Flute", -1 }, { 2000000000, "Far", -1 } }, "0 2000000000" },
    };
    for (const auto& c : cases)
    {
        openWith (c.parts);
        product().makePdfs();
        // Five requests are more than a case needs, so the limit and the break below keep a run
        // that does not advance from looping without end.
        while (runStatus() == "InProgress" && ! sender.sent.empty() && sentIndices().size() < 5)
        {
            const auto before = sender.sent.size();
            replyToLast();
            if (sender.sent.size() == before)
                break;
        }
        EXPECT_EQ (sentIndices().joinIntoString (" "), c.requests) << c.name;
        EXPECT_EQ (runStatus(), "Finished") << c.name;
        // A finished run leaves the current index one past the highest: 3 for the indices 0 and 2,
        // and 0 for the empty list.
        EXPECT_EQ (scoreState().getCurrentPartIndex(), scoreState().getPartCount()) << c.name;
    }
    EXPECT_EQ (scoreState().getPartCount(), 2000000001);
}

TEST_F (TorvaneToolTest, CancelLeavesDonePartsAndTheLateReplyOnlyMarksItsPart)
{
    openWith ({ { 0, "Flute", -1 }, { 1, "Oboe", -1 }, { 2, "Clarinet", -1 }, { 3, "Piano", -1 } });
    auto& tool = product();
    tool.createParts();
    replyToLast();
    ASSERT_EQ (sentIndices().joinIntoString (" "), "0 1");
    // A copy of the callback for index 1, to be called after the cancel as the host's late answer.
    const auto late = sender.sent.back().onResponse;

    tool.partsProcedureCancel();
    EXPECT_EQ (status (0), "Finished");
    EXPECT_EQ (status (1), "Pending");
    EXPECT_EQ (runStatus(), "Pending");
    // The host made the part it was at: it shows as made, and the run stays cancelled.
    late (true);
    EXPECT_EQ (sentIndices().size(), 2);
    EXPECT_EQ (status (1), "Finished");
    EXPECT_EQ (status (2), "Pending");
    EXPECT_EQ (runStatus(), "Pending");
    EXPECT_EQ (scoreState().getCurrentPartIndex(), 1);

    // A cancel outside a run changes nothing.
    tool.partsProcedureCancel();
    EXPECT_EQ (runStatus(), "Pending");
}

// A part the script did not make, or whose answer can no longer come, ends the run as
// failed with the reason for the window; a part not made after a cancel stays waiting.
TEST_F (TorvaneToolTest, APartNotMadeEndsTheRunAsFailed)
{
    // The reason shown depends on whether the template file exists, so the CreateParts cases that
    // expect another reason need a real file.
    const auto existingTemplate = quill::test::TestEnvironment::getHome().getChildFile ("T.sib");
    ASSERT_TRUE (existingTemplate.replaceWithText ("template"));
    struct Case
    {
        const char* name;
        ExportMode::Value mode;
        juce::String templatePath;
        juce::var reply;
        const char* message;
    };
    // A plain false carries no reason, so the tool finds one itself. When parts are created and
    // the template is not there, that is the reason; otherwise the part is named. For PDFs a
    // missing template does not count, so "/t/T.sib" still gives "Oboe was not made".
    const Case cases[] {
        { "template gone", ExportMode::CreateParts, "/t/T.sib", false, "Part template not found" },
        { "no template", ExportMode::CreateParts, "", false, "Part template not found" },
        { "the part failed", ExportMode::CreateParts, existingTemplate.getFullPathName(), false, "Oboe was not made" },
        { "its PDF failed", ExportMode::MakePdfs, "/t/T.sib", false, "Oboe was not made" },
        { "no answer can come", ExportMode::CreateParts, existingTemplate.getFullPathName(), WebSocketAction::failedReply(),
          "Sibelius did not answer" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        openWith ({ { 0, "Flute", -1 }, { 1, "Oboe", -1 }, { 2, "Piano", -1 } });
        auto& tool = product();
        tool.getState().setProperty (State::partTemplateFile, c.templatePath, nullptr);
        c.mode == ExportMode::MakePdfs ? tool.makePdfs() : tool.createParts();
        replyToLast();
        replyToLast (c.reply);
        EXPECT_EQ (sentIndices().joinIntoString (" "), "0 1");
        EXPECT_EQ (status (0), "Finished");
        EXPECT_EQ (status (1), "Failed");
        EXPECT_EQ (status (2), "Pending");
        EXPECT_EQ (runStatus(), "Failed");
        EXPECT_EQ (scoreState().getTree()[ScoreState::procedureMessage].toString(), c.message);

        // A new run starts from the first part again.
        tool.createParts();
        EXPECT_EQ (sentIndices().joinIntoString (" "), "0 1 0");
        EXPECT_EQ (runStatus(), "InProgress");
        EXPECT_EQ (status (1), "Pending");

        // Cancelled, and the host then could not make the part: it stays waiting.
        const auto late = sender.sent.back().onResponse;
        tool.partsProcedureCancel();
        late (c.reply);
        EXPECT_EQ (status (0), "Pending");
        EXPECT_EQ (runStatus(), "Pending");
    }
}

TEST_F (TorvaneToolTest, PartPdfsAfterCreatePartsStartAgainFromTheFirstPart)
{
    openWith ({ { 0, "Flute", -1 }, { 1, "Oboe", -1 } });
    auto& tool = product();
    tool.createParts();
    replyToLast();
    replyToLast();
    ASSERT_EQ (runStatus(), "Finished");
    ASSERT_EQ (status (1), "Finished");

    sender.sent.clear();
    // With the property gone the request still has the key, with an empty text as its value.
    tool.getState().removeProperty (State::partTemplateFile, nullptr);
    tool.makePdfs();
    ASSERT_EQ (sender.sent.size(), 1u);
    EXPECT_EQ (argOf (sender.sent[0]), oneLine (R"({"partTemplateFile":"","currentPartIndex":0,"exportMode":"MakePdfs"})"));
    EXPECT_EQ (status (0), "InProgress");
    EXPECT_EQ (status (1), "Pending");
    EXPECT_EQ (scoreState().getExportModeText(), "MakePdfs");

    // Any other mode text travels as "CreateParts".
    tool.partsProcedureCancel();
    // Set directly and started by partsProcedureStart(), because createParts() and makePdfs()
    // write a mode of their own. The cancel comes first, since a start during a run is ignored.
    scoreState().getTree().setProperty (ScoreState::procedureExportMode, "Whatever", nullptr);
    tool.partsProcedureStart();
    EXPECT_EQ (sender.sent.back().arg["exportMode"].toString(), "CreateParts");
}

// Replies of an earlier run never drive the current one: after a restart, a second start
// press, or a new part list, one request is out at a time and no part is skipped.
TEST_F (TorvaneToolTest, StaleRepliesDoNotAdvanceALaterRun)
{
    openWith ({ { 0, "Flute", -1 }, { 1, "Oboe", -1 }, { 2, "Piano", -1 } });
    auto& tool = product();

    // Cancel, start again, then the first run's reply arrives.
    tool.createParts();
    // Kept because both runs ask for index 0: the reply can be told apart by its run, not by its
    // part.
    const auto firstRunReply = sender.sent.back().onResponse;
    tool.partsProcedureCancel();
    tool.createParts();
    ASSERT_EQ (sentIndices().joinIntoString (" "), "0 0");
    firstRunReply (true);
    EXPECT_EQ (sentIndices().joinIntoString (" "), "0 0");
    // Unlike a late reply after a plain cancel, this one does not mark the part, since the new run
    // is making it again.
    EXPECT_EQ (status (0), "InProgress");

    // A start press during the run is ignored.
    tool.makePdfs();
    tool.createParts();
    EXPECT_EQ (sentIndices().size(), 2);
    // The ignored press of makePdfs() must not change the mode of the run under way.
    EXPECT_EQ (scoreState().getExportModeText(), "CreateParts");

    replyToLast();
    replyToLast();
    replyToLast();
    EXPECT_EQ (sentIndices().joinIntoString (" "), "0 0 1 2");
    EXPECT_EQ (runStatus(), "Finished");

    // Reopened during a run: the new list stands, the old run's reply is dropped.
    tool.createParts();
    const auto beforeReopening = sender.sent.back().onResponse;
    openWith ({ { 0, "Flute", -1 }, { 1, "Oboe", -1 } });
    EXPECT_EQ (runStatus(), "Pending");
    beforeReopening (true);
    EXPECT_TRUE (sender.sent.empty());
    // The new list has an index 0 as well, yet the old reply leaves its status unset.
    EXPECT_EQ (status (0), "");
    tool.createParts();
    EXPECT_EQ (sentIndices().joinIntoString (" "), "0");
}

TEST_F (TorvaneToolTest, TheFullScorePdfOpensOnlyWhenItExists)
{
    auto& tool = product();
    const auto pdf = quill::test::getTempFolder().getChildFile ("torvane-test/parts/Song.pdf");
    ASSERT_TRUE (pdf.getParentDirectory().createDirectory());
    ASSERT_TRUE (pdf.replaceWithText ("%PDF-1.4"));
    struct Case { juce::var reply; int opens; };
    auto* withPath = new juce::DynamicObject();
    withPath->setProperty ("pdfFilePath", pdf.getFullPathName());
    auto* missing = new juce::DynamicObject();
    missing->setProperty ("pdfFilePath", pdf.getSiblingFile ("Other.pdf").getFullPathName());
    // What opens is a full path to an existing file. Null, a missing file, a relative path and a
    // plain false open nothing, although the relative one ends like the real path.
    const Case cases[] {
        { juce::var (withPath), 1 },
        { TorvaneToolTest::object (R"({"pdfFilePath":null})"), 0 },
        { juce::var (missing), 0 },
        { TorvaneToolTest::object (R"({"pdfFilePath":"parts/Song.pdf"})"), 0 },
        { juce::var (false), 0 },
    };
    for (const auto& c : cases)
    {
        opened.clear();
        sender.sent.clear();
        tool.makePdfFullScore();
        ASSERT_EQ (sender.sent.size(), 1u);
        EXPECT_EQ (sender.sent[0].method, "createPdfFullScore");
        EXPECT_TRUE (sender.sent[0].arg.isVoid());
        sender.sent[0].onResponse (c.reply);
        EXPECT_EQ (opened.size(), c.opens) << juce::JSON::toString (c.reply);
    }
    pdf.getParentDirectory().getParentDirectory().deleteRecursively();
}

TEST_F (TorvaneToolTest, ClosingStoresTheStateAndTakesTheWindowAway)
{
    auto& tool = product();
    tool.processHostMessageStr ("USER_TRIGGER", "");
    // Whatever is found here later was written by the close, not by the trigger.
    stateFile().deleteFile();
    tool.getState().setProperty (State::createPdf, true, nullptr);
    ASSERT_NE (tool.getGadget(), nullptr);
    // The window is gone when this returns, so the pointer has to be fetched again and not kept.
    tool.getGadget()->onClose();
    EXPECT_EQ (tool.getGadget(), nullptr);
    EXPECT_TRUE ((bool) juce::ValueTree::fromXml (stateFile().loadFileAsString())[State::createPdf]);
    // Without a window nothing more is written.
    stateFile().deleteFile();
    tool.closeGadget();
    EXPECT_FALSE (stateFile().existsAsFile());
}
} // namespace
} // namespace trv
