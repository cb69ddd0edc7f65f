#include "support/AppProcess.h"
#include "support/StandinLaunch.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace
{
namespace standin_program_test
{
// The stand-in host's own program and the application's own binary: a menu pick in the
// host runs the tool's script, which launches the application, which opens the tool; when
// the host quits, so does the application, with its state stored.
TEST (StandinProgramTest, TheStandInProgramOpensAToolInTheApplication)
{
    juce::ChildProcess standin;
    const auto temp = quill::test::startStandinRunning (standin, "NOX_Ostrolin");
    EXPECT_TRUE (quill::test::receivedMenuPick (temp, "OTQ"));

    standin.kill();
    EXPECT_TRUE (quill::test::waitFor ([&] { return temp.getChildFile ("AppState.xml").existsAsFile(); }, 5000));
    EXPECT_TRUE (quill::test::waitFor ([&] { return temp.getChildFile ("Ostrolin/state.xml").existsAsFile(); }, 5000));
}

// Run without any display, as here: every tool with a window still opens from the host's
// menu without bringing the application down.
TEST (StandinProgramTest, ToolsWithAWindowOpenWithoutADisplay)
{
    struct Case { const char* script; const char* code; const char* sample; };
    const Case cases[] = {
        { "NOX_Marnet", "MRQ", "string-quartet.json" },
        { "NOX_Corrovan", "CRV", "piano-piece.json" },
        { "NOX_Quorrel", "QWL", "harp-glissando.json" },
        { "NOX_Sandivar", "SDQ", "flute.json" },
        { "NOX_Drumlish", "DVX", "serenade-in-a.json" },
        { "NOX_Fennimax", "FNX", "serenade-in-a.json" },
        { "NOX_Tessaly", "TZQ", "lead-sheet.json" },
        { "NOX_Bellwyn", "BWY", "wind-trio.json" },
        { "NOX_BrannockTool", "BNK", "drum-kit.json" },
        { "NOX_Wendrake", "WDK", "custom-keys.json" },
        { "NOX_Istrelle", "IZT", "custom-keys.json" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.script);
        juce::ChildProcess standin;
        const auto sample = juce::File (QUILL_SOURCE_DIR).getChildFile ("standin/samples").getChildFile (c.sample);
        const auto temp = quill::test::startStandinRunning (standin, c.script, { "--score", sample.getFullPathName() });
        // The harp tool's pick carries the key at the selection.
        EXPECT_TRUE (quill::test::waitFor ([&] { return quill::test::readBytes (temp.getChildFile ("guestCommState.txt")).endsWith ("lastReceived=H1"); }, 30000));
        EXPECT_TRUE (quill::test::readBytes (temp.getChildFile ("hostOutbox.txt")).startsWith ("H1:" + juce::String (c.code) + ".USER_TRIGGER|"));

        // The host gone, the application quits; its state is complete once it has ended.
        standin.kill();
        standin.waitForProcessToFinish (30000);
        EXPECT_TRUE (quill::test::waitForApplicationToEnd());
        EXPECT_TRUE (temp.getChildFile ("AppState.xml").existsAsFile()) << quill::test::crashLogsUnderKitRoot();
    }
}
// The parts tool from the host's menu over the wind trio: the application opens it, and its
// request for the part list reaches the host's script (the one-process road checks its answer).
TEST (StandinProgramTest, ThePartsToolAsksForThePartList)
{
    juce::ChildProcess standin;
    const auto sample = juce::File (QUILL_SOURCE_DIR).getChildFile ("standin/samples/wind-trio.json");
    const auto frames = quill::test::getTempFolder().getSiblingFile ("trv-frames.txt");
    frames.deleteFile();
    const auto temp = quill::test::startStandinRunning (standin, "NOX_TorvaneTool", { "--score", sample.getFullPathName() }, {}, frames);
    EXPECT_TRUE (quill::test::receivedMenuPick (temp, "TRV"));
    EXPECT_TRUE (quill::test::waitFor ([&] { return frames.loadFileAsString().contains ("\"fetchPartList\""); }, 30000))
        << frames.loadFileAsString();
    // The first opening installed the template and stored its path.
    EXPECT_TRUE (quill::test::waitFor ([&] { return temp.getChildFile ("TorvaneTool/TorvaneTool.xml").existsAsFile(); }, 30000));

    standin.kill();
    standin.waitForProcessToFinish (30000);
    EXPECT_TRUE (quill::test::waitForApplicationToEnd());
    EXPECT_TRUE (temp.getChildFile ("AppState.xml").existsAsFile()) << quill::test::crashLogsUnderKitRoot();
    frames.deleteFile();
}
} // namespace standin_program_test
} // namespace
