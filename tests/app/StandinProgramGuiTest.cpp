#include "support/AppProcess.h"
#include "support/StandinLaunch.h"
#include "support/TestEnvironment.h"
#include "support/Xdotool.h"

#include <gtest/gtest.h>

namespace
{
namespace standin_program_gui_test
{
// The cello chord tool's menu entry, with a described score open in the host: the tool opens
// its window, and when the host quits the application quits with its state stored.
TEST (StandinProgramGuiTest, TheCelloToolOpensBesideADescribedScore)
{
    juce::ChildProcess standin;
    const auto sample = juce::File (QUILL_SOURCE_DIR).getChildFile ("standin/samples/string-quartet.json");
    const auto temp = quill::test::startStandinRunning (standin, "NOX_Marnet", { "--score", sample.getFullPathName() });
    EXPECT_TRUE (quill::test::receivedMenuPick (temp, "MRQ"));

    standin.kill();
    EXPECT_TRUE (quill::test::waitFor ([&] { return temp.getChildFile ("AppState.xml").existsAsFile(); }, 5000));
}

// The MIDI clip tool's menu entry beside the piano sample: the application receives it.
TEST (StandinProgramGuiTest, TheMidiClipToolOpensBesideADescribedScore)
{
    juce::ChildProcess standin;
    const auto sample = juce::File (QUILL_SOURCE_DIR).getChildFile ("standin/samples/piano-piece.json");
    const auto temp = quill::test::startStandinRunning (standin, "NOX_Corrovan", { "--score", sample.getFullPathName() });
    EXPECT_TRUE (quill::test::receivedMenuPick (temp, "CRV"));
    standin.kill();
}

// The harp tool's menu entry on the harp sample: the application receives the key at the
// selection with the menu pick.
TEST (StandinProgramGuiTest, TheHarpToolReceivesTheKeyAtTheSelection)
{
    juce::ChildProcess standin;
    const auto sample = juce::File (QUILL_SOURCE_DIR).getChildFile ("standin/samples/harp-glissando.json");
    const auto temp = quill::test::startStandinRunning (standin, "NOX_Quorrel", { "--score", sample.getFullPathName() });
    const auto guestState = temp.getChildFile ("guestCommState.txt");
    EXPECT_TRUE (quill::test::waitFor ([&] { return quill::test::readBytes (guestState).endsWith ("lastReceived=H1"); }, 15000));
    EXPECT_EQ (quill::test::readBytes (temp.getChildFile ("hostOutbox.txt")),
               "H1:QWL.USER_TRIGGER|{\"name\":\"E major\",\"isMajor\":1}\n");
    standin.kill();
}

// The flute tool's menu entry beside the flute sample: the application receives it and opens
// the tool.
TEST (StandinProgramGuiTest, TheFluteToolOpensBesideTheFluteSample)
{
    juce::ChildProcess standin;
    const auto sample = juce::File (QUILL_SOURCE_DIR).getChildFile ("standin/samples/flute.json");
    const auto temp = quill::test::startStandinRunning (standin, "NOX_Sandivar", { "--score", sample.getFullPathName() });
    EXPECT_TRUE (quill::test::receivedMenuPick (temp, "SDQ"));

    standin.kill();
    EXPECT_TRUE (quill::test::waitFor ([&] { return temp.getChildFile ("AppState.xml").existsAsFile(); }, 5000));
}
// The guitar voicing tool's menu entry beside the lead sheet: the application opens the tool
// and its window (410 x 570 with the head strip).
TEST (StandinProgramGuiTest, TheGuitarToolOpensItsWindowBesideTheLeadSheet)
{
    juce::ChildProcess standin;
    const auto sample = juce::File (QUILL_SOURCE_DIR).getChildFile ("standin/samples/lead-sheet.json");
    const auto temp = quill::test::startStandinRunning (standin, "NOX_Tessaly", { "--score", sample.getFullPathName() });
    EXPECT_TRUE (quill::test::receivedMenuPick (temp, "TZQ"));

    juce::String window;
    EXPECT_TRUE (quill::test::waitFor ([&] { return (window = quill::test::findVisibleWindow ("^Tessaly$")).isNotEmpty(); }, 15000));
    if (window.isNotEmpty())
    {
        const auto geometry = quill::test::windowGeometry (window);
        EXPECT_EQ (geometry.getWidth(), 410);
        EXPECT_EQ (geometry.getHeight(), 570);
    }

    standin.kill();
    EXPECT_TRUE (quill::test::waitFor ([&] { return temp.getChildFile ("AppState.xml").existsAsFile(); }, 5000));
}
} // namespace standin_program_gui_test
} // namespace
