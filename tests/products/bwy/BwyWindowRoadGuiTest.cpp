// The page format tool as a new user meets it: the stand-in host (here, in the test process)
// on the wind trio runs the tool's menu entry, which launches the real application; the test
// types a new layout script into its window with real keys through the X test extension.
#include "products/bwy/BwyActionsApplyLayoutScript.h"
#include "support/AppOnStandin.h"
#include "support/AppProcess.h"
#include "support/Pixels.h"
#include "support/TestEnvironment.h"
#include "support/Xdotool.h"

#include <gtest/gtest.h>

namespace bwy
{
namespace
{
namespace bwy_window_road_test
{
using quill::test::xdotool;

// The editor's middle, from the window's top-left corner: the body starts 20 px down, its
// client area 10 px in and 16 px lower, the editor 50 px below that.
constexpr juce::Point<int> editorMiddle { 220, 128 };
const juce::Rectangle<int> editorArea { 10, 86, 420, 84 };

juce::String windTrio()
{
    return juce::File (QUILL_SOURCE_DIR).getChildFile ("standin/samples/wind-trio.json").loadFileAsString();
}

struct BwyWindowRoadTest : ::testing::Test, quill::test::AppOnStandin
{
    BwyWindowRoadTest() : AppOnStandin (windTrio()) {}

    // Runs the menu entry and waits for the window of the answer to that many "init" requests.
    bool openFromTheMenu (int inits)
    {
        const auto run = host->call ("NOX_Bellwyn", "Run");
        EXPECT_TRUE (run.succeeded()) << run.error.toString();
        return quill::test::waitFor ([&] { return handledCalls ("NOX_Bellwyn", "init") >= inits; }, 20000)
               && quill::test::waitFor ([&] { return (windowId = quill::test::findVisibleWindow ("^Bellwyn$")).isNotEmpty(); }, 20000);
    }

    juce::Image windowPicture (const juce::String& name)
    {
        EXPECT_TRUE (xdotool ({ "mousemove", "0", "0" }));
        const auto place = quill::test::windowGeometry (windowId);
        EXPECT_EQ (place.getWidth(), 450);
        EXPECT_EQ (place.getHeight(), 230);
        // The window shows once mapped and fills in as the application draws it.
        auto picture = quill::test::captureSettledScreen (place.withSize (450, 230));
        quill::test::saveArtifact (picture, name);
        return picture;
    }

    // Every bar's break type, one digit a bar.
    juce::String breakTypes()
    {
        juce::String types;
        for (const auto& bar : score->getModel().bars)
            types << bar.breakType;
        return types;
    }

    juce::var pageReport()
    {
        const auto outcome = host->call ("Ombra", "callMethod", { 99, "NOX_Bellwyn", "init", juce::var() });
        EXPECT_TRUE (outcome.succeeded()) << outcome.error.toString();
        return outcome.result["methodRes"];
    }

    juce::String windowId;
};

TEST_F (BwyWindowRoadTest, ATypedScriptBecomesTheScoresBreaksAndComesBack)
{
    ASSERT_TRUE (openFromTheMenu (1));
    const auto first = windowPicture ("bwy-window-road-opened");

    ASSERT_TRUE (xdotool ({ "mousemove", "--window", windowId, juce::String (editorMiddle.x), juce::String (editorMiddle.y) }));
    ASSERT_TRUE (xdotool ({ "click", "1" }));
    ASSERT_TRUE (xdotool ({ "key", "ctrl+a" }));
    ASSERT_TRUE (xdotool ({ "type", "--delay", "40", "4a2 - 14a3" }));
    ASSERT_TRUE (xdotool ({ "key", "Return" }));
    ASSERT_TRUE (quill::test::waitFor ([&] { return handledCalls ("NOX_Bellwyn", "applyLayoutScript") >= 1; }, 20000));
    for (const auto& e : host->getInvocationErrors())
        ADD_FAILURE() << e.toString();

    // Pages 1-4 on two systems and 5-14 on three: 1-2 3-4 | 5-7 8-11 12-14.
    EXPECT_EQ (breakTypes(), "12141121112114");
    EXPECT_EQ (score->redrawWrites, juce::Array<bool> ({ false, true }));
    EXPECT_EQ (juce::JSON::toString (pageReport(), true),
               R"({"pageCount": 2, "pageList": [{"index": 0, "firstBar": 1, "barCount": 4, "systemCount": 2}, )"
               R"({"index": 1, "firstBar": 5, "barCount": 10, "systemCount": 3}]})");

    // Opened again, the window shows the score's new layout.
    ASSERT_TRUE (openFromTheMenu (2));
    const auto second = windowPicture ("bwy-window-road-reopened");
    int differing = 0;
    for (int y = editorArea.getY(); y < editorArea.getBottom(); ++y)
        for (int x = editorArea.getX(); x < editorArea.getRight(); ++x)
            differing += first.getPixelAt (x, y) != second.getPixelAt (x, y) ? 1 : 0;
    EXPECT_GT (differing, 20) << "the reopened window shows another script";
    EXPECT_EQ (handledCalls ("NOX_Bellwyn", "applyLayoutScript"), 1);
    EXPECT_TRUE (dialogLog.loadFileAsString().isEmpty()) << dialogLog.loadFileAsString();
}
} // namespace bwy_window_road_test
} // namespace
} // namespace bwy
