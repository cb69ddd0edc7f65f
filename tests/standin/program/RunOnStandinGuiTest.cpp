// The README's run command after its build: the installed application against the stand-in
// program on the string quartet, the key editor opened from the host's menu. It must end
// cleanly on Ctrl-C and when the window is closed, leaving nothing running.
#include "support/AppProcess.h"
#include "support/Pixels.h"
#include "support/TestEnvironment.h"
#include "support/Xdotool.h"

#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

namespace
{
namespace run_on_standin_test
{
using quill::test::waitFor;

bool processRunning (int pid)
{
    if (pid <= 0)
        return false;
    const auto stat = juce::File ("/proc/" + juce::String (pid) + "/stat").loadFileAsString();
    return stat.isNotEmpty() && ! stat.fromLastOccurrenceOf (")", false, false).trimStart().startsWithChar ('Z');
}

// A process's arguments joined by blanks.
juce::String commandLine (const juce::File& procEntry)
{
    juce::MemoryBlock block;
    procEntry.getChildFile ("cmdline").loadFileAsData (block);
    auto* bytes = static_cast<char*> (block.getData());
    for (size_t i = 0; i < block.getSize(); ++i)
        bytes[i] = bytes[i] == 0 ? ' ' : bytes[i];
    return block.toString();
}

// Processes whose command line holds the text (the stand-in's unique host name, the kit root
// the application runs from).
int processesMentioning (const juce::String& text)
{
    int count = 0;
    for (const auto& entry : juce::File ("/proc").findChildFiles (juce::File::findDirectories, false))
    {
        const auto pid = entry.getFileName().getIntValue();
        if (pid <= 0 || pid == (int) ::getpid())
            continue;
        count += commandLine (entry).contains (text) && processRunning (pid) ? 1 : 0;
    }
    return count;
}

// The script started by this test process (a child of it).
int scriptPid()
{
    for (const auto& entry : juce::File ("/proc").findChildFiles (juce::File::findDirectories, false))
    {
        const auto pid = entry.getFileName().getIntValue();
        const auto fields = juce::StringArray::fromTokens (entry.getChildFile ("stat").loadFileAsString(), " ", "");
        if (pid > 0 && fields.size() > 3 && fields[3].getIntValue() == (int) ::getpid()
            && commandLine (entry).contains ("run-on-standin.sh"))
            return pid;
    }
    return 0;
}

struct RunOnStandinTest : ::testing::Test
{
    juce::File runDir = quill::test::TestEnvironment::getHome().getChildFile ("run");
    juce::File output = quill::test::TestEnvironment::getHome().getChildFile ("run-output.txt");
    juce::String hostName = "qr" + juce::String::toHexString ((int) ::getpid());
    juce::ChildProcess script;

    void SetUp() override
    {
        quill::test::installAppCopy();
        runDir.deleteRecursively();
    }

    void TearDown() override
    {
        if (script.isRunning())
        {
            if (const auto pid = scriptPid(); pid > 0)
                ::kill (-pid, SIGINT);
            script.waitForProcessToFinish (20000);
        }
    }

    // Starts the script on the stand-in program the tests use, with or without this test's
    // display, its printed lines going to `output`. It leads a process group of its own, as
    // a command started from a terminal does.
    void start (bool onThisDisplay)
    {
        juce::StringArray command { "/bin/sh", "-c",
                                    "exec \"$@\" > " + output.getFullPathName().quoted ('\'') + " 2>&1", "sh", "setsid", "env" };
        if (! onThisDisplay)
            command.addArray ({ "-u", "DISPLAY" });
        command.addArray ({ "QUILL_RUN_DIR=" + runDir.getFullPathName(), "bash", juce::File (QUILL_SOURCE_DIR).getChildFile ("tools/run-on-standin.sh").getFullPathName(),
                            QUILL_STANDIN_BINARY, "--port", "0", "--host-name", hostName });
        ASSERT_TRUE (script.start (command, 0));
    }

    juce::String printed (const juce::String& label)
    {
        for (const auto& line : juce::StringArray::fromLines (quill::test::readBytes (output)))
            if (line.startsWith (label + " "))
                return line.fromFirstOccurrenceOf (label + " ", false, false);
        return {};
    }

    // Ends with the script: exit code 0, and neither the stand-in nor the application runs.
    void expectCleanEnd()
    {
        ASSERT_TRUE (script.waitForProcessToFinish (30000)) << quill::test::readBytes (output);
        EXPECT_EQ (script.getExitCode(), 0u) << quill::test::readBytes (output);
        EXPECT_EQ (processesMentioning (hostName), 0);
        EXPECT_EQ (processesMentioning (quill::test::getKitRoot().getFullPathName()), 0);
    }
};

// On a machine without a display it brings its own X server, plays the new user through the
// welcome window, photographs the key editor over the quartet, and Ctrl-C ends it all.
TEST_F (RunOnStandinTest, WithoutADisplayItShowsTheEditorOnAPrivateServerAndCtrlCEndsEverything)
{
    start (false);
    ASSERT_TRUE (waitFor ([&] { return printed ("screenshot").isNotEmpty() || ! script.isRunning(); }, 60000))
        << quill::test::readBytes (output);
    const juce::File shot (printed ("screenshot"));
    ASSERT_TRUE (shot.existsAsFile()) << quill::test::readBytes (output);
    const auto image = juce::ImageFileFormat::loadFrom (shot);
    EXPECT_EQ (image.getBounds(), juce::Rectangle<int> (0, 0, 600, 400)) << "the editor's first placement";
    quill::test::saveArtifact (image, "run-on-standin-editor");
    const auto xServer = printed ("private display").fromFirstOccurrenceOf ("(X server ", false, false).getIntValue();
    EXPECT_TRUE (processRunning (xServer)) << quill::test::readBytes (output);
    // Past the welcome window the tool fetched the passage.
    EXPECT_TRUE (quill::test::readBytes (runDir.getChildFile ("standin.log")).contains ("retrieveScore"));

    // Ctrl-C reaches the whole group in the terminal's foreground, whatever runs at the time.
    ASSERT_GT (scriptPid(), 0);
    ::kill (-scriptPid(), SIGINT);
    expectCleanEnd();
    EXPECT_FALSE (processRunning (xServer));
    // "Continue" was pressed, so the next run does not show the welcome window again.
    EXPECT_TRUE (quill::test::readBytes (quill::test::getTempFolder().getChildFile ("Noxara/nox-state.xml"))
                     .contains ("welcomeWizardFinished=\"1\""));
}

// On a display the user closes the window: the stand-in ends once it has served the
// closing requests, and the application and the script end after it.
TEST_F (RunOnStandinTest, ClosingTheEditorEndsTheStandInTheApplicationAndTheScript)
{
    const auto state = quill::test::getTempFolder().getChildFile ("Noxara/nox-state.xml");
    state.getParentDirectory().createDirectory();
    state.replaceWithText ("<NOX_STATE welcomeWizardFinished=\"1\"/>");
    ASSERT_TRUE (quill::test::xdotool ({ "mousemove", "100", "100" }));
    start (true);

    juce::String editor;
    ASSERT_TRUE (waitFor ([&] { return (editor = quill::test::findVisibleWindow ("^NOX$")).isNotEmpty() || ! script.isRunning(); }, 60000))
        << quill::test::readBytes (output);
    ASSERT_TRUE (editor.isNotEmpty()) << quill::test::readBytes (output);
    EXPECT_TRUE (printed ("screenshot").isEmpty()) << "the user sees the window";
    // The editor has fetched the passage and stopped drawing it before the user closes it.
    ASSERT_TRUE (waitFor ([&] { return quill::test::readBytes (runDir.getChildFile ("standin.log")).contains ("retrieveScore"); }, 30000));
    quill::test::captureSettledScreen (quill::test::windowGeometry (editor));

    const auto bounds = quill::test::windowGeometry (editor);
    ASSERT_TRUE (quill::test::xdotool ({ "mousemove", juce::String (bounds.getRight() - 15), juce::String (bounds.getY() + 15) }));
    ASSERT_TRUE (quill::test::xdotool ({ "click", "1" }));
    expectCleanEnd();
    const auto log = quill::test::readBytes (runDir.getChildFile ("standin.log"));
    EXPECT_TRUE (log.contains ("\"storeScoreMetadata\"")) << log;
    EXPECT_TRUE (log.contains ("\"storeAllStavesMetaData\"")) << log;
    EXPECT_TRUE (quill::test::findVisibleWindow ("^NOX$").isEmpty());
}
} // namespace run_on_standin_test
} // namespace
