// The main tool as users meet it: the installed program, started by the stand-in host's menu
// entry with the string quartet open, fetches the passage and opens the key editor; further
// picks close and reopen it; when the host goes away the program quits with its files written.
#include "engine/platform/DialogService.h"
#include "support/AppProcess.h"
#include "support/Pixels.h"
#include "support/ScopedEnvironmentVariable.h"
#include "support/StandinLaunch.h"
#include "support/TestEnvironment.h"
#include "support/Xdotool.h"

#include <gtest/gtest.h>

#include <csignal>

namespace noxara_standin_road_test
{
using quill::test::waitFor;

juce::String xdotool (const juce::StringArray& args)
{
    juce::String output;
    quill::test::xdotool (args, &output, 10000);
    return output;
}

// "x y width height" of the visible key editor window, or "" while none is shown.
juce::String editorGeometry()
{
    const auto ids = juce::StringArray::fromLines (xdotool ({ "search", "--onlyvisible", "--name", "^NOX$" }).trim());
    if (ids.isEmpty() || ids[0].isEmpty())
        return {};
    const auto shell = juce::StringArray::fromLines (xdotool ({ "getwindowgeometry", "--shell", ids[0] }));
    juce::StringPairArray values;
    for (const auto& line : shell)
        values.set (line.upToFirstOccurrenceOf ("=", false, false), line.fromFirstOccurrenceOf ("=", false, false));
    return values["X"] + " " + values["Y"] + " " + values["WIDTH"] + " " + values["HEIGHT"];
}

// Processes running the program installed under this test's HOME.
int installedProgramsRunning()
{
    const auto kitRoot = quill::test::getKitRoot().getFullPathName();
    int count = 0;
    for (const auto& entry : juce::File ("/proc").findChildFiles (juce::File::findDirectories, false))
        if (entry.getFileName().getIntValue() > 0)
            count += entry.getChildFile ("cmdline").loadFileAsString().startsWith (kitRoot) ? 1 : 0;
    return count;
}

TEST (NoxaraStandinRoadGuiTest, MenuPicksOpenCloseAndReopenTheEditorAndTheHostsEndQuitsTheProgram)
{
    const auto home = quill::test::TestEnvironment::getHome();
    const auto dialogLog = home.getChildFile ("dialogs.log");
    quill::test::ScopedEnvironmentVariable logBoxes (platform::DialogService::logVariable, dialogLog.getFullPathName());
    const auto frames = home.getChildFile ("standin-frames.txt");
    const auto sample = juce::File (QUILL_SOURCE_DIR).getChildFile ("standin/samples/string-quartet.json");
    xdotool ({ "mousemove", "200", "150" });

    juce::ChildProcess standin;
    const auto temp = quill::test::startStandinRunning (standin, "NOX_Noxara", { "--score", sample.getFullPathName() }, [] {
        const auto state = quill::test::getTempFolder().getChildFile ("Noxara/nox-state.xml");
        state.getParentDirectory().createDirectory();
        state.replaceWithText ("<NOX_STATE welcomeWizardFinished=\"1\"/>");
    }, frames);

    // Opened at the mouse, over the quartet.
    ASSERT_TRUE (waitFor ([] { return editorGeometry().isNotEmpty(); }, 30000)) << quill::test::readBytes (frames);
    EXPECT_EQ (editorGeometry(), "200 150 600 400");
    EXPECT_TRUE (quill::test::readBytes (frames).contains (R"("retrieveScore", {"dataStr": "", "includeTempoCurve": false})"));
    // The window shows once mapped and fills in as the application draws it.
    const auto dragBar = [] (const juce::Image& i) { return quill::test::countPixels (i, { 200, 160, 600, 20 }, [] (juce::Colour c) { return c.getARGB() == 0xffcccccc; }); };
    const auto filled = [] (const juce::Image& i) { return quill::test::countPixels (i, { 200, 180, 600, 340 }, [] (juce::Colour c) { return c.getARGB() != 0xff000000; }); };
    const auto shot = quill::test::captureScreenWhen ({ 0, 0, 1000, 700 }, [&] (const juce::Image& i) { return dragBar (i) > 4000 && filled (i) > 150000; }, 30000);
    quill::test::saveArtifact (shot, "noxara-road-editor");
    EXPECT_GT (dragBar (shot), 4000) << "the drag bar runs along the window's top";
    EXPECT_GT (filled (shot), 150000) << "the key editor fills the window";

    // A second pick closes it and stores the view in the score.
    ASSERT_TRUE (quill::test::signalStandin (SIGUSR1));
    ASSERT_TRUE (waitFor ([] { return editorGeometry().isEmpty(); }, 10000));
    ASSERT_TRUE (waitFor ([&] { return quill::test::readBytes (frames).contains ("storeAllStavesMetaData"); }, 10000));
    const auto log = quill::test::readBytes (frames);
    EXPECT_LT (log.indexOf ("\"storeScoreMetadata\""), log.indexOf ("\"storeAllStavesMetaData\""));

    // A third opens it again where it was: the placement came back from the score.
    xdotool ({ "mousemove", "700", "400" });
    ASSERT_TRUE (quill::test::signalStandin (SIGUSR1));
    ASSERT_TRUE (waitFor ([] { return editorGeometry().isNotEmpty(); }, 10000));
    EXPECT_EQ (editorGeometry(), "200 150 600 400");

    // The host ends as Ctrl-C ends it: the program quits with its three files written and no
    // box shown.
    ASSERT_TRUE (quill::test::signalStandin (SIGTERM));
    EXPECT_TRUE (standin.waitForProcessToFinish (15000));
    EXPECT_TRUE (waitFor ([] { return installedProgramsRunning() == 0; }, 10000));
    EXPECT_TRUE (temp.getChildFile ("AppState.xml").existsAsFile());
    EXPECT_TRUE (temp.getChildFile ("Noxara/nox-state.xml").existsAsFile());
    EXPECT_TRUE (quill::test::getKitRoot().getChildFile ("Preferences/Noxara/nox-preferences.xml").existsAsFile());
    EXPECT_FALSE (dialogLog.existsAsFile()) << quill::test::readBytes (dialogLog);
}
} // namespace noxara_standin_road_test
