// The parts tool as a new user meets it: the stand-in host (here, in the test process) with the
// wind trio saved in a folder of its sandbox runs the tool's menu entry, which launches the real
// application; the test presses "Create Parts" with real mouse events through the X test
// extension, opens the parts folder and the parts list, watches the lamps and opens one part score in the host.
#include "engine/platform/Opener.h"
#include "standin/score/ScoreDescriptionLoader.h"
#include "support/AppOnStandin.h"
#include "support/AppProcess.h"
#include "support/Pixels.h"
#include "support/TestEnvironment.h"
#include "support/ToolScriptHost.h"
#include "support/Xdotool.h"

#include <gtest/gtest.h>

namespace trv
{
namespace
{
namespace trv_window_road_test
{
using quill::test::xdotool;

// Places in the window, from its top-left corner: the body starts 70 px down (below the head),
// its client area 10 px in and 16 px lower, 280 x 314. The drawer opens at the body's right
// edge (300), its content 85 px down; there the list starts at (20, 48), rows 25 px high and
// 250 wide.
constexpr juce::Point<int> createPartsButton { 10 + 10 + 55, 86 + 170 + 50 };
constexpr juce::Point<int> openFolderButton { 10 + 10 + 55, 86 + 314 - 30 + 15 };
constexpr juce::Point<int> optionsButton { 10 + 280 - 110 + 50, 86 + 314 - 30 + 15 };
constexpr juce::Point<int> drawerContent { 300, 85 };
juce::Point<int> rowLamp (int row) { return drawerContent + juce::Point<int> { 20 + 20 + 11, 48 + 25 * row + 2 + 11 }; }
juce::Point<int> rowSibButton (int row) { return drawerContent + juce::Point<int> { 20 + 250 - 115 + 20, 48 + 25 * row + 12 }; }

bool looksGreen (juce::Colour c)
{
    return c.getGreen() > c.getRed() + 60 && c.getGreen() > c.getBlue() + 60;
}

struct TrvWindowRoadTest : ::testing::Test, quill::test::AppOnStandin
{
    TrvWindowRoadTest()
        : AppOnStandin (juce::File (QUILL_SOURCE_DIR).getChildFile ("standin/samples/wind-trio.json").loadFileAsString())
    {
        folder = host->getUserFolder().getChildFile ("Scores/Trio");
        trio = quill::test::openSampleAs (*host, "wind-trio.json", folder.getChildFile ("Wind Trio.sib"));
        // The user's score is a file on disk, as the host's always is.
        juce::File (QUILL_SOURCE_DIR).getChildFile ("standin/samples/wind-trio.json").copyFileTo (folder.getChildFile ("Wind Trio.sib"));
    }

    ~TrvWindowRoadTest() override { openLog.deleteFile(); }

    bool openFromTheMenu()
    {
        const auto run = host->call ("NOX_TorvaneTool", "Run");
        EXPECT_TRUE (run.succeeded()) << run.error.toString();
        return quill::test::waitFor ([&] {
            return (windowId = quill::test::findVisibleWindow ("^Torvane Automatic Parts Creator$")).isNotEmpty();
        }, 20000);
    }

    void clickAt (juce::Point<int> p)
    {
        ASSERT_TRUE (xdotool ({ "mousemove", "--window", windowId, juce::String (p.x), juce::String (p.y) }));
        ASSERT_TRUE (xdotool ({ "click", "1" }));
        quill::test::pumpMessagesFor (150);
    }

    void reportErrors()
    {
        for (const auto& e : host->getInvocationErrors())
            ADD_FAILURE() << e.toString();
        EXPECT_TRUE (host->getRecords().messageBoxes.isEmpty()) << host->getRecords().messageBoxes.joinIntoString ("\n");
        EXPECT_TRUE (dialogLog.loadFileAsString().isEmpty()) << dialogLog.loadFileAsString();
    }

    juce::File openLog { juce::File::createTempFile ("opened.txt") };
    quill::test::ScopedEnvironmentVariable opener { platform::Opener::logVariable, openLog.getFullPathName() };
    juce::File folder;
    std::shared_ptr<standin::SimulatedScore> trio;
    juce::String windowId;
};

TEST_F (TrvWindowRoadTest, CreatePartsMakesThePartScoresAndARowOpensOne)
{
    ASSERT_TRUE (openFromTheMenu());
    ASSERT_TRUE (quill::test::waitFor ([&] { return handledCalls ("NOX_TorvaneTool", "fetchPartList") >= 1; }, 20000));
    // Clicks go in once the window shows the part list it asked for.
    quill::test::captureSettledScreen (quill::test::windowGeometry (windowId));

    clickAt (createPartsButton);
    ASSERT_TRUE (quill::test::waitFor ([&] { return handledCalls ("NOX_TorvaneTool", "partsProcedureRun") >= 3; }, 60000));
    for (const auto* name : { "Flute", "Oboe", "Piano" })
    {
        SCOPED_TRACE (name);
        standin::ScoreModel part;
        juce::String error;
        ASSERT_TRUE (standin::ScoreDescriptionLoader::loadFile (folder.getChildFile ("parts/" + juce::String (name) + ".sib"), part, error)) << error;
        EXPECT_EQ (part.partName, name);
        EXPECT_EQ (part.getBarCount(), 14);
    }

    // The parts folder exists now: "Open Folder" shows it on the desktop.
    clickAt (openFolderButton);
    ASSERT_TRUE (quill::test::waitFor ([&] { return openLog.existsAsFile(); }, 10000));
    EXPECT_EQ (openLog.loadFileAsString().trim(), folder.getChildFile ("parts").getFullPathName());

    clickAt (optionsButton);
    const auto window = quill::test::windowGeometry (windowId);
    ASSERT_FALSE (window.isEmpty());
    const auto screenArea = window.withWidth (window.getWidth() + 300);
    // The lamps of the three rows turn green once the last reply has come back.
    const auto shot = quill::test::captureScreenWhen (screenArea, [&] (const juce::Image& image) {
        for (int row = 0; row < 3; ++row)
            if (! looksGreen (image.getPixelAt (rowLamp (row).x, rowLamp (row).y)))
                return false;
        return true;
    }, 20000);
    quill::test::saveArtifact (shot, "parts-window-road-finished");
    for (int row = 0; row < 3; ++row)
        EXPECT_TRUE (looksGreen (shot.getPixelAt (rowLamp (row).x, rowLamp (row).y))) << row;

    // "SIB" of the oboe's row opens its part score in the host.
    clickAt (rowSibButton (1));
    ASSERT_TRUE (quill::test::waitFor ([&] { return handledCalls ("NOX_TorvaneTool", "openPart") >= 1; }, 20000));
    ASSERT_NE (host->getDesk().getActive(), nullptr);
    EXPECT_EQ (host->getDesk().getActive()->getModel().fileName, folder.getChildFile ("parts/Oboe.sib").getFullPathName());
    reportErrors();
}
} // namespace trv_window_road_test
} // namespace
} // namespace trv
