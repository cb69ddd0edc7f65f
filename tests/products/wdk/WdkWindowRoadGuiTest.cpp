// The key signature tool as a new user meets it: the stand-in host (here, in the test process)
// with the custom keys score, bars 5 and 6 selected, runs the tool's menu entry, which launches
// the real application; the test drags the Sharp chip onto the staff's top line and presses
// "Apply" with real mouse events through the X test extension.
#include "standin/score/ScoreModel.h"
#include "support/AppOnStandin.h"
#include "support/AppProcess.h"
#include "support/CustomKeysRoad.h"
#include "support/Pixels.h"
#include "support/TestEnvironment.h"
#include "support/Xdotool.h"

#include <gtest/gtest.h>

namespace wdk
{
namespace
{
namespace wdk_window_road_test
{
using quill::test::xdotool;
using standin::ScoreModel;
using Texts = std::vector<std::string>;

// Places in the window, from its top-left corner: the body's client area starts at (10, 86),
// the staff 30 px lower (its top line 46 px further down), the chips 150 px below the staff's
// top, chip 0 (Sharp) at (5, 15, 50, 50) of their strip; "Apply" is 220 x 45 at (260, 401).
constexpr juce::Point<int> sharpChip { 10 + 5 + 25, 86 + 30 + 150 + 15 + 25 };
constexpr juce::Point<int> staffTopLine { 250, 86 + 30 + 46 };
constexpr juce::Point<int> applyButton { 260 + 110, 401 + 22 };

struct WdkWindowRoadTest : ::testing::Test, quill::test::AppOnStandin
{
    WdkWindowRoadTest()
        : AppOnStandin (juce::File (QUILL_SOURCE_DIR).getChildFile ("standin/samples/custom-keys.json").loadFileAsString())
    {
    }

    bool openFromTheMenu()
    {
        const auto run = host->call ("NOX_Wendrake", "Run");
        EXPECT_TRUE (run.succeeded()) << run.error.toString();
        return quill::test::waitFor ([&] { return (windowId = quill::test::findVisibleWindow ("^Wendrake$")).isNotEmpty(); },
                                     20000);
    }

    bool pointer (const juce::StringArray& args)
    {
        const auto done = xdotool (args);
        quill::test::pumpMessagesFor (100);
        return done;
    }

    bool moveTo (juce::Point<int> p)
    {
        return pointer ({ "mousemove", "--window", windowId, juce::String (p.x), juce::String (p.y) });
    }

    Texts symbolsOf (int staff, int bar) { return quill::test::fullScoreSymbolsOf (*score, staff, bar); }

    juce::String windowId;
};

TEST_F (WdkWindowRoadTest, TheSharpDraggedOntoTheTopLineIsDrawnAtTheSelection)
{
    ASSERT_TRUE (openFromTheMenu());
    // The pointer goes in once the application has drawn the window.
    quill::test::captureSettledScreen (quill::test::windowGeometry (windowId));

    ASSERT_TRUE (moveTo (sharpChip));
    ASSERT_TRUE (pointer ({ "mousedown", "1" }));
    for (const auto& p : { sharpChip - juce::Point<int> (0, 10), juce::Point<int> (150, 220), staffTopLine + juce::Point<int> (0, 8), staffTopLine })
        ASSERT_TRUE (moveTo (p));
    ASSERT_TRUE (pointer ({ "mouseup", "1" }));

    // The sharp stands in the first slot, its upper half above the staff (slot frames start
    // 80 px into the staff and are 24 wide).
    const auto window = quill::test::windowGeometry (windowId);
    ASSERT_FALSE (window.isEmpty());
    const juce::Rectangle<int> aboveTheStaff { 10 + 80, staffTopLine.y - 14, 24, 10 };
    const auto inkAbove = [&] (const juce::Image& image) {
        return quill::test::countPixels (image, aboveTheStaff, [] (juce::Colour c) { return c.getBrightness() < 0.3f; });
    };
    const auto shot = quill::test::captureScreenWhen (window, [&] (const juce::Image& image) { return inkAbove (image) > 10; });
    quill::test::saveArtifact (shot, "key-signature-window-road-dropped");
    EXPECT_GT (inkAbove (shot), 10);

    ASSERT_TRUE (moveTo (applyButton));
    ASSERT_TRUE (pointer ({ "click", "1" }));
    ASSERT_TRUE (quill::test::waitFor ([&] { return handledCalls ("NOX_Wendrake", "apply") >= 1; }, 20000));

    // On the treble staff the top line is 4 steps above the middle line (64 units); bar 5 lies
    // mid-system and gets its padding, bar 8 starts the next system.
    EXPECT_EQ (symbolsOf (1, 5), Texts { "262@64/64" });
    EXPECT_EQ (symbolsOf (1, 8), Texts { "262@0/64" });
    EXPECT_TRUE (symbolsOf (1, 4).empty());
    bool tagged = false;
    for (auto& o : score->getModel().findBar (1, 5)->objects)
        if (o->kind == ScoreModel::Kind::text && ScoreModel::plainText (o->text).startsWith ("~KS:"))
            tagged = ScoreModel::plainText (o->text) == R"(~KS:[{"so": 0, "at": "Sharp", "sid": 262, "dp": 45, "mso": 1000}])";
    EXPECT_TRUE (tagged);

    for (const auto& e : host->getInvocationErrors())
        ADD_FAILURE() << e.toString();
    EXPECT_TRUE (host->getRecords().messageBoxes.isEmpty()) << host->getRecords().messageBoxes.joinIntoString ("\n");
    EXPECT_TRUE (dialogLog.loadFileAsString().isEmpty()) << dialogLog.loadFileAsString();
}
} // namespace wdk_window_road_test
} // namespace
} // namespace wdk
