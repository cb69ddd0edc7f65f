#include "support/AppProcess.h"
#include "support/StandinLaunch.h"

#include <gtest/gtest.h>

namespace
{
namespace standin_program_test
{
// The stand-in host's own program and the application's own binary: a menu pick in the
// host runs the tool's script, which launches the application, which opens the tool; when
// the host quits, so does the application.
TEST (StandinProgramTest, TheStandInProgramOpensAToolInTheApplication)
{
    juce::ChildProcess standin;
    const auto temp = quill::test::startStandinRunning (standin, "NOX_Ostrolin");
    EXPECT_TRUE (quill::test::receivedMenuPick (temp, "OTQ"));

    standin.kill();
    EXPECT_TRUE (quill::test::waitFor ([&] { return temp.getChildFile ("AppState.xml").existsAsFile(); }, 5000));
    EXPECT_TRUE (quill::test::waitFor ([&] { return temp.getChildFile ("Ostrolin/state.xml").existsAsFile(); }, 5000));
}
} // namespace standin_program_test
} // namespace
