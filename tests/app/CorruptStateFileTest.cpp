#include "engine/state/KitPaths.h"
#include "support/AppProcess.h"
#include "support/FakeHostProcess.h"
#include "support/ScopedEnvironmentVariable.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace
{
namespace corrupt_state_file_test
{
namespace
{
// The state files of a run, each holding a mark that a run keeps.
const std::pair<const char*, const char*> goodFiles[] {
    { "AppState.xml", "<APP_STATE keep=\"app\"/>" },
    { "Comm", "<COMM_STATE keep=\"comm\"/>" },
    { "Ostrolin/state.xml", "<STATE keep=\"otq\"/>" },
};

struct Case
{
    const char* what;
    const char* file;      // under the temp folder
    std::string content;   // empty for a FIFO
};
} // namespace

// Started on a damaged state file, the application starts and opens the tool it is asked
// for, tells the user once, keeps the damaged file beside it and keeps every other file.
TEST (CorruptStateFileTest, TheApplicationStartsTellsOnceAndKeepsTheDamagedFile)
{
    // The escaped question mark keeps the compiler from reading a trigraph, so both question marks
    // reach the file. The byte 0xed opens a three-byte UTF-8 character whose other two bytes are
    // absent. The Comm case is well-formed XML, so only the name of its root element gives it
    // away.
    const Case cases[] {
        { "cut multi-byte character", "AppState.xml", "<A>\xed" },
        { "processing instruction before text", "AppState.xml", "<E w=\"\"><?\?>b" },
        { "40,000 nested elements", "AppState.xml", juce::String::repeatedString ("<E>", 40000).toStdString() },
        { "FIFO", "AppState.xml", "" },
        { "another root element", "Comm", "<APP_STATE/>" },
        { "a tool's state cut short", "Ostrolin/state.xml", "<STATE a=\"" },
    };

    const auto app = quill::test::installAppCopy();
    const auto temp = KitPaths::getTempDirectory();
    const auto dialogLog = quill::test::TestEnvironment::getHome().getChildFile ("dialogs.jsonl");

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Also clears the set-aside file of the previous pass, which could otherwise satisfy this
        // pass's checks.
        temp.deleteRecursively();
        for (const auto& [name, content] : goodFiles)
            ASSERT_TRUE (temp.getChildFile (name).create().wasOk() && temp.getChildFile (name).replaceWithText (content));

        const auto damaged = temp.getChildFile (c.file);
        // mkfifo fails on a path that exists, so the good file has to go first. Opening a FIFO to
        // read blocks until something opens it to write, so a program that simply read it would
        // hang and never acknowledge H1.
        damaged.deleteFile();
        if (c.content.empty())
            ASSERT_EQ (::mkfifo (damaged.getFullPathName().toRawUTF8(), 0600), 0);
        else
            ASSERT_TRUE (damaged.replaceWithData (c.content.data(), c.content.size()));

        temp.getChildFile ("hostOutbox.txt").replaceWithText ("H1:OTQ.USER_TRIGGER|p\n");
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
        EXPECT_TRUE (quill::test::waitFor ([&] { return dialogLog.existsAsFile(); }, 15000));
        // Leaves time for a second box to be logged; without the pause, the count of exactly one
        // below could pass too early.
        juce::Thread::sleep (500);

        host.stopAll();
        ASSERT_TRUE (running.waitForProcessToFinish (5000));
        EXPECT_EQ (running.getExitCode(), 0u) << quill::test::crashLogsUnderKitRoot();

        juce::StringArray boxes;
        dialogLog.readLines (boxes);
        boxes.removeEmptyStrings();
        ASSERT_EQ (boxes.size(), 1) << boxes.joinIntoString ("\n");
        const auto setAside = damaged.getSiblingFile (damaged.getFileName() + ".bad");
        EXPECT_TRUE (juce::JSON::parse (boxes[0])["message"].toString().contains (setAside.getFullPathName())) << boxes[0];

        if (c.content.empty())
        {
            // Only the file type is checked here, since reading a FIFO that has no writer would
            // block the test.
            struct stat info {};
            EXPECT_EQ (::stat (setAside.getFullPathName().toRawUTF8(), &info), 0);
            EXPECT_TRUE (S_ISFIFO (info.st_mode));
        }
        else
        {
            EXPECT_EQ (quill::test::readBytes (setAside).toStdString(), c.content);
        }

        for (const auto& [name, content] : goodFiles)
        {
            // An intact file may be saved again in another layout, so only its attribute is looked
            // for, such as keep="app" cut from between the first space and the slash. The damaged
            // one must start with an XML declaration, which neither the good nor the damaged
            // contents written above have.
            const auto bytes = quill::test::readBytes (temp.getChildFile (name));
            if (juce::String (name) != c.file)
                EXPECT_TRUE (bytes.contains (juce::String (content).fromFirstOccurrenceOf (" ", false, false).upToFirstOccurrenceOf ("/", false, false)))
                    << name << " keeps its content: " << bytes;
            else
                EXPECT_TRUE (bytes.startsWith ("<?xml")) << name << " is written anew: " << bytes;
        }
    }
}
} // namespace corrupt_state_file_test
} // namespace
