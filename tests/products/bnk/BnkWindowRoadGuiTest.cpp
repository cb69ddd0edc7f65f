// The drum sticking tool as a new user meets it: the stand-in host (here, in the test process)
// on the drum groove runs the tool's menu entry, which launches the real application; the test
// clicks the window's button with the real mouse through the X test extension.
#include "products/bnk/BnkGadget.h"
#include "products/bnk/BrannockTool.h"
#include "standin/score/SimulatedSelection.h"
#include "support/AppOnStandin.h"
#include "support/AppProcess.h"
#include "support/Pixels.h"
#include "support/TestEnvironment.h"
#include "support/Xdotool.h"

#include <gtest/gtest.h>

namespace bnk
{
namespace
{
namespace bnk_window_road_test
{
using quill::test::xdotool;

juce::String drumGroove()
{
    return juce::File (QUILL_SOURCE_DIR).getChildFile ("standin/samples/drum-kit.json").loadFileAsString();
}

struct BnkWindowRoadTest : ::testing::Test, quill::test::AppOnStandin
{
    BnkWindowRoadTest() : AppOnStandin (drumGroove()) {}

    // The letters of one voice in bar 1, in the bar's order.
    juce::String stickings (int voice)
    {
        juce::StringArray letters;
        for (auto& o : score->getModel().findBar (1, 1)->objects)
            if (o->kind == standin::ScoreModel::Kind::text && o->styleId == "text.staff.technique"
                && o->voice == voice)
                letters.add (o->text);
        return letters.joinIntoString (" ");
    }
};

TEST_F (BnkWindowRoadTest, TheMenuOpensTheWindowAndItsButtonWritesBothVoicesStickings)
{
    const auto run = host->call ("NOX_BrannockTool", "Run");
    ASSERT_TRUE (run.succeeded()) << run.error.toString();
    juce::String windowId;
    ASSERT_TRUE (quill::test::waitFor ([&] { return (windowId = quill::test::findVisibleWindow ("^Brannock Tool$")).isNotEmpty(); }, 20000));

    // Where the window puts its button, from a window of the same make.
    const auto button = BnkGadget (State()).getApplyButton().getBounds().getCentre();
    ASSERT_TRUE (xdotool ({ "mousemove", "--window", windowId, juce::String (button.x), juce::String (button.y) }));
    ASSERT_TRUE (xdotool ({ "click", "1" }));
    ASSERT_TRUE (quill::test::waitFor ([&] { return handledCalls ("NOX_BrannockTool", "apply") >= 1; }, 20000));
    for (const auto& e : host->getInvocationErrors())
        ADD_FAILURE() << e.toString();

    // The paradiddle, then eighths with one accent and a quarter; the kick alternates below.
    EXPECT_EQ (stickings (1), "R l r r L r l l r L r");
    EXPECT_EQ (stickings (2), "r l r l");
    EXPECT_EQ (score->redrawWrites.getLast(), true);
    EXPECT_TRUE (dialogLog.loadFileAsString().isEmpty()) << dialogLog.loadFileAsString();
}

// With nothing selected the button writes nothing, and the window says what to select.
TEST_F (BnkWindowRoadTest, WithNothingSelectedTheWindowSaysWhatToSelect)
{
    standin::SimulatedSelection::clear (score->getModel());
    const auto run = host->call ("NOX_BrannockTool", "Run");
    ASSERT_TRUE (run.succeeded()) << run.error.toString();
    juce::String windowId;
    ASSERT_TRUE (quill::test::waitFor ([&] { return (windowId = quill::test::findVisibleWindow ("^Brannock Tool$")).isNotEmpty(); }, 20000));

    const auto button = BnkGadget (State()).getApplyButton().getBounds().getCentre();
    ASSERT_TRUE (xdotool ({ "mousemove", "--window", windowId, juce::String (button.x), juce::String (button.y) }));
    ASSERT_TRUE (xdotool ({ "click", "1" }));
    const bool told = quill::test::waitFor ([&] { return dialogLog.loadFileAsString().contains (BrannockTool::noSelectionMessage); }, 20000);
    for (const auto& e : host->getInvocationErrors())
        ADD_FAILURE() << e.toString();
    ASSERT_TRUE (told) << dialogLog.loadFileAsString();
    EXPECT_EQ (stickings (1), "");
    for (const auto& e : host->getInvocationErrors())
        ADD_FAILURE() << e.toString();
}
} // namespace bnk_window_road_test
} // namespace
} // namespace bnk
