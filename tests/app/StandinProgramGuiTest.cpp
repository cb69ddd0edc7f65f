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
