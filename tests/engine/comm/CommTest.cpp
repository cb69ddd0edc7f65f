/*
 * Exercises the message exchange between host and application, which runs through small text files
 * in the temp folder. A test typically writes the host's side of the files, calls Comm, then
 * compares the files Comm rewrote and the calls the recorder collected. Ids such as H2 or G3
 * number the lines in each direction, and the lastReceived marks decide which lines are new or may
 * be dropped. Sending is tested both directly and through actions, which commit to the same Comm.
 */
#include "engine/comm/IProductMessageHandler.h"
#include "engine/state/KitPaths.h"
#include "engine/comm/ActionStoreScoreState.h"
#include "engine/comm/Comm.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
namespace comm_test
{
namespace
{
// Takes the place of the application's message handler and keeps each call as one string, so that
// order and content can be compared at once.
struct Recorder : IProductMessageHandler
{
    void processHostMessageStr (juce::String code, juce::String message, juce::String payload) override
    {
        calls.add (code + " " + message + " " + payload);
    }
    juce::StringArray calls;
};

juce::File temp (const char* name) { return KitPaths::getTempDirectory().getChildFile (name); }

struct CommTest : ::testing::Test
{
    Recorder recorder;
    AppState appState { juce::ValueTree (AppState::APP_STATE), "AppState.xml" };
    // Declared last because it is built from the two members above; it is also destroyed before
    // them.
    std::unique_ptr<comm::Comm> comm = std::make_unique<comm::Comm> (appState, recorder);
};

// An action whose outcome a test can steer: data sets the text to send, cancel makes the next
// commit stop, and afterCommits counts the commits that went through.
class StoreState : public Action
{
public:
    juce::String getType() override { return "T.Type"; }
    juce::String getDataString() override { return data; }
    // Assigned on each commit, so clearing cancel is enough to let a later commit pass.
    void onBeforeCommit() override { cancelled = cancel; }
    void onAfterCommit() override { ++afterCommits; }
    juce::String data { "d" };
    bool cancel = false;
    int afterCommits = 0;
};
} // namespace

TEST_F (CommTest, ConstructionMakesTheTempFolder)
{
    EXPECT_TRUE (KitPaths::getTempDirectory().isDirectory());
    EXPECT_FALSE (comm->isOlderHost());
}

TEST_F (CommTest, OnlyNewWellFormedHostLinesAreDispatched)
{
    temp ("guestCommState.txt").replaceWithText ("currentMessageId=G0\r\nlastReceived=H1");
    temp ("hostOutbox.txt").replaceWithText ("H1:NOX.USER_TRIGGER|old\n"
                                             "H2:FNX.USER_TRIGGER|a|b\n"
                                             "xH3:OTQ.USER_TRIGGER|marked\n"
                                             "H5 without bar\n"
                                             "\n"
                                             "H7:NODOT|p\n"
                                             "H9:OTQ.OPEN:extra|x:y\n");

    // Three lines count as processed though only two reach the handler, so the result is not the
    // number of calls. H1 is not above the stored mark and is skipped.
    EXPECT_EQ (comm->processHostOutbox(), 3);
    // Only the first bar separates the payload, so "a|b" stays whole; ":extra" is dropped from the
    // method, while the colon in "x:y" survives.
    EXPECT_EQ (recorder.calls, juce::StringArray ({ "FNX USER_TRIGGER a|b", "OTQ OPEN x:y" }));
    EXPECT_EQ (quill::test::readBytes (temp ("guestCommState.txt")), "currentMessageId=G0\r\nlastReceived=H9");

    recorder.calls.clear();
    EXPECT_EQ (comm->processHostOutbox(), 0) << "a line is never handled twice";
    EXPECT_TRUE (recorder.calls.isEmpty());
}

TEST_F (CommTest, IdsWithGapsAndAnEmptiedStateFileRestartTheNumbering)
{
    temp ("hostOutbox.txt").replaceWithText ("H1:OTQ.USER_TRIGGER|\nH3:DVX.USER_TRIGGER|\n");
    // The missing H2 does not hold back H3.
    EXPECT_EQ (comm->processHostOutbox(), 2);

    // The engine script empties both state files when the host starts again.
    temp ("guestCommState.txt").replaceWithText ("");
    temp ("hostOutbox.txt").replaceWithText ("H1:QWL.USER_TRIGGER|k\n");
    // The same Comm has already taken H3, yet H1 counts as new: the emptied file outweighs what
    // was received before.
    EXPECT_EQ (comm->processHostOutbox(), 1);
    // The calls were not cleared, so the two from the first round hold indexes 0 and 1.
    EXPECT_EQ (recorder.calls[2], "QWL USER_TRIGGER k");
}

TEST_F (CommTest, DamagedHostLinesAreSkippedOneByOne)
{
    struct Case
    {
        const char* what;
        const char* state;
        // A std::string with an explicit length, 22 in the first case, because a plain C string
        // would end at the NUL byte.
        std::string outbox;
        juce::StringArray calls;
        const char* storedState;
    };

    // A skipped id must not become the mark: had H2147483647 been stored, H2 would look old. For
    // the same reason a mark already stored at that value is discarded, and H1 is accepted. In the
    // UTF-8 case the lone \xC3 is an incomplete sequence, while \xC3\xA9 is a whole character.
    const Case cases[] {
        { "a NUL byte inside a line", "lastReceived=H0", std::string ("H1:A.M|x\0y\r\nH2:B.M|z\r\n", 22), { "B M z" },
          "currentMessageId=G0\r\nlastReceived=H2" },
        { "an id at the top of the int range", "lastReceived=H0", "H2147483647:A.M|high\nH2:B.M|z\n", { "B M z" },
          "currentMessageId=G0\r\nlastReceived=H2" },
        { "an id beyond the int range", "lastReceived=H0", "H99999999999:A.M|high\nH-3:C.M|old\nH4:B.M|z\n", { "B M z" },
          "currentMessageId=G0\r\nlastReceived=H4" },
        { "a line that is not UTF-8", "lastReceived=H0", "H1:A.M|\xC3\nH2:B.M|\xC3\xA9\n", juce::StringArray (juce::String (juce::CharPointer_UTF8 ("B M \xC3\xA9"))),
          "currentMessageId=G0\r\nlastReceived=H2" },
        { "a stored high mark at the top of the int range", "currentMessageId=G2147483647\r\nlastReceived=H2147483647",
          "H1:B.M|z\n", { "B M z" }, "currentMessageId=G0\r\nlastReceived=H1" },
    };

    for (const auto& c : cases)
    {
        recorder.calls.clear();
        // One Comm serves all the cases, so each writes its own mark before the outbox is read.
        temp ("guestCommState.txt").replaceWithText (c.state);
        temp ("hostOutbox.txt").replaceWithData (c.outbox.data(), c.outbox.size());

        // Damaged lines are left out of the count as well as out of the calls.
        EXPECT_EQ (comm->processHostOutbox(), c.calls.size()) << c.what;
        EXPECT_EQ (recorder.calls, c.calls) << c.what;
        EXPECT_EQ (quill::test::readBytes (temp ("guestCommState.txt")), c.storedState) << c.what;
    }
}

TEST_F (CommTest, TheGuestOutboxIsTrimmedFromTheFirstUnconfirmedLine)
{
    struct Case { const char* hostState; const char* outbox; const char* expected; };
    // With G3 confirmed, G2 and G3 go and G4 is the first to stay; what follows it is kept
    // untouched, even the odd line and the lower G1. Without a host state file G0 is already
    // unconfirmed, so only the lines before it go. With G9 confirmed nothing remains.
    const Case cases[] = {
        { "currentMessageId=H0\nlastReceived=G3", "G2:a\r\nG3:b\r\nG4:c\r\n!odd\r\nG1:d\r\n", "G4:c\r\n!odd\r\nG1:d\r\n" },
        { nullptr, "!x\r\n\r\nG0:a\r\nG1:b\r\n", "G0:a\r\nG1:b\r\n" },
        { "lastReceived=G9", "G2:a\r\nG3:b\r\n", "" },
    };
    for (const auto& c : cases)
    {
        temp ("hostCommState.txt").deleteFile();
        if (c.hostState != nullptr)
            temp ("hostCommState.txt").replaceWithText (c.hostState);
        temp ("guestOutbox.txt").replaceWithText (c.outbox);
        // Trimming the guest outbox is part of this call, even with no host line to read.
        comm->processHostOutbox();
        EXPECT_EQ (quill::test::readBytes (temp ("guestOutbox.txt")), c.expected) << c.outbox;
    }
}

TEST_F (CommTest, SentMessagesAreNumberedLinesAndLineBreaksAreRefused)
{
    EXPECT_TRUE (comm->sendMessage ("T.Type|one"));
    EXPECT_TRUE (comm->sendMessage ("T.Type|two"));
    // A line break would split one message into two lines of the outbox. The refusal uses up no
    // number: the state below stays at G2.
    EXPECT_FALSE (comm->sendMessage ("T.Type|line\nbreak"));

    EXPECT_EQ (quill::test::readBytes (temp ("guestOutbox.txt")), "G1:T.Type|one\r\nG2:T.Type|two\r\n");
    EXPECT_EQ (quill::test::readBytes (temp ("guestCommState.txt")), "currentMessageId=G2\r\nlastReceived=H0");
}

TEST_F (CommTest, ActionsCommitUnlessCancelledOrRefused)
{
    StoreState action;
    action.commit (*comm);  // without begin: still sent
    action.begin();
    EXPECT_TRUE (action.isOpen());
    EXPECT_TRUE (action.commit (*comm));
    EXPECT_FALSE (action.isOpen());
    // Counts the commit made without begin too.
    EXPECT_EQ (action.afterCommits, 2);

    action.begin();
    action.cancel = true;
    EXPECT_FALSE (action.commit (*comm));
    // Lifted so that the next refusal can come only from the line break in the data.
    action.cancel = false;
    action.data = "two\nlines";
    EXPECT_FALSE (action.commit (*comm));
    // A refused commit leaves the action open and does not run onAfterCommit.
    EXPECT_TRUE (action.isOpen());
    EXPECT_EQ (action.afterCommits, 2);

    EXPECT_EQ (quill::test::readBytes (temp ("guestOutbox.txt")), "G1:T.Type|d\r\nG2:T.Type|d\r\n");
    // The line break is refused only on the way to the outbox; the web socket argument carries it
    // unchanged.
    EXPECT_EQ (action.buildWebSocketArg()["dataStr"].toString(), "two\nlines");
}

TEST_F (CommTest, StoreScoreStateIsOneLineOfXmlBehindTheSectionName)
{
    juce::ValueTree state ("FNX_STATE");
    state.setProperty ("note", "line one\nline two", nullptr);
    ActionStoreScoreState action ("Fennimax", state);
    // Set after the action was built and absent from the line below, so the action holds the state
    // as it was at construction.
    state.setProperty ("later", 1, nullptr);

    const auto line = action.toMessageString();
    // The break inside the attribute becomes &#10; and a space follows the XML header, which keeps
    // the message on one line.
    EXPECT_EQ (line, "Ombra.StoreScoreState|Fennimax|<?xml version=\"1.0\" encoding=\"UTF-8\"?> "
                     "<FNX_STATE note=\"line one&#10;line two\"/>");
    action.begin();
    EXPECT_TRUE (action.commit (*comm));
    EXPECT_EQ (quill::test::readBytes (temp ("guestOutbox.txt")), "G1:" + line + "\r\n");

    // An empty section name still leaves its bar in place, so the XML remains the second field.
    EXPECT_TRUE (ActionStoreScoreState ("", state).getDataString().startsWith ("|<?xml"));
}

TEST_F (CommTest, HostVersionReachesTheApplicationStateAndTheStateFileIsStored)
{
    // Without a version file there is nothing to consume.
    EXPECT_FALSE (comm->consumeHostVersion());
    temp ("hostVersion.txt").replaceWithText ("20240800\n");
    EXPECT_TRUE (comm->consumeHostVersion());
    EXPECT_EQ ((int) appState.tree[AppState::hostVersion], 20240800);

    // The Comm file is read only after this call, which stores it.
    comm->shutDown();
    EXPECT_TRUE (quill::test::readBytes (temp ("Comm")).contains ("<COMM_STATE"));
}
} // namespace comm_test
} // namespace
