#include "engine/state/KitPaths.h"
#include "support/AppProcess.h"
#include "support/FakeHostProcess.h"
#include "support/ScopedEnvironmentVariable.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace
{
namespace unreadable_tool_input_test
{
namespace
{
struct Case
{
    const char* what;
    juce::String outboxLine;  // the host's request that opens the tool
    const char* keptFile;     // a tool's state file under the temp folder, or null
    juce::String keptContent;
};
} // namespace

// Tools opened on what a score from elsewhere may hold: a stored state that hung the XML
// reader or overflowed the stack, payloads and a kept group nested deep enough to overflow the
// JSON reader. The application opens the tool, tells the user once, and quits when the host
// goes away.
TEST (UnreadableToolInputTest, TheApplicationOpensTheToolTellsOnceAndQuitsWithTheHost)
{
    const Case cases[] {
        { "stem tool, processing instruction in the stored state", R"(H1:FNX.USER_TRIGGER|a|<E w=""><??>b)", nullptr, {} },
        { "stem tool, stored state nested 100,000 deep", "H1:FNX.USER_TRIGGER|a|" + juce::String::repeatedString ("<E>", 100000), nullptr, {} },
        { "key modulation tool, payload nested 50,000 deep", "H1:DVX.USER_TRIGGER|" + juce::String::repeatedString ("[", 50000), nullptr, {} },
        { "harp tool, payload nested 50,000 deep", "H1:QWL.USER_TRIGGER|" + juce::String::repeatedString ("[", 50000), nullptr, {} },
        { "accidental tool, kept group nested 100,000 deep", "H1:IZT.USER_TRIGGER|p", "Istrelle/Istrelle.xml",
          "<IZT_STATE activeAccidentalGroup=\"" + juce::String::repeatedString ("[", 100000) + "\"/>" },
    };

    const auto app = quill::test::installAppCopy();
    const auto temp = KitPaths::getTempDirectory();
    const auto dialogLog = quill::test::TestEnvironment::getHome().getChildFile ("dialogs.jsonl");

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        temp.deleteRecursively();
        ASSERT_TRUE (temp.createDirectory().wasOk());
        if (c.keptFile != nullptr)
        {
            const auto kept = temp.getChildFile (c.keptFile);
            ASSERT_TRUE (kept.create().wasOk() && kept.replaceWithText (c.keptContent));
        }
        ASSERT_TRUE (temp.getChildFile ("hostOutbox.txt").replaceWithText (c.outboxLine + "\n"));
        dialogLog.deleteFile();

        quill::test::FakeHostProcesses host;
        ASSERT_TRUE (host.startOne());
        juce::ChildProcess running;
        {
            const quill::test::ScopedEnvironmentVariable log ("QUILL_TEST_DIALOG_LOG", dialogLog.getFullPathName());
            ASSERT_TRUE (running.start (juce::StringArray { app.getFullPathName() }, 0));
        }

        const auto guestState = temp.getChildFile ("guestCommState.txt");
        EXPECT_TRUE (quill::test::waitFor ([&] { return quill::test::readBytes (guestState).endsWith ("lastReceived=H1"); }, 10000))
            << "the host's request was read";
        EXPECT_TRUE (quill::test::waitFor ([&] { return dialogLog.existsAsFile(); }, 15000)) << "the user was told";

        host.stopAll();
        ASSERT_TRUE (running.waitForProcessToFinish (30000)) << "the application quits with the host";
        EXPECT_EQ (running.getExitCode(), 0u) << quill::test::crashLogsUnderKitRoot();

        juce::StringArray boxes;
        dialogLog.readLines (boxes);
        boxes.removeEmptyStrings();
        EXPECT_EQ (boxes.size(), 1) << boxes.joinIntoString ("\n");
    }
}
} // namespace unreadable_tool_input_test
} // namespace
