#include "support/AppProcess.h"
#include "support/StandinLaunch.h"

#include <gtest/gtest.h>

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
