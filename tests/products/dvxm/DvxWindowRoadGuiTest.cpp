// The key modulation tool as a new user meets it: the stand-in host (here, in the test
// process) on the serenade in A major runs the tool's menu entry, which launches the real
// application; the test drags the dial's needle and presses "Transpose" with real mouse
// events through the X test extension.
#include "products/dvxm/Drumlish.h"
#include "standin/score/SimulatedSelection.h"
#include "support/AppOnStandin.h"
#include "support/AppProcess.h"
#include "support/PassagePitches.h"
#include "support/Pixels.h"
#include "support/TestEnvironment.h"
#include "support/Xdotool.h"

#include <gtest/gtest.h>

#include <cmath>

namespace dvxm
{
namespace
{
namespace dvx_window_road_test
{
using quill::test::xdotool;

// Places in the window, from its top-left corner: the body starts 30 px down; the dial's
// centre is 90 and 136 px into the body, "Transpose" 185 and 266.
constexpr juce::Point<int> dialCentre { 90, 166 };
constexpr juce::Point<int> transposeButton { 185, 296 };

// A point on the dial towards the option (0 at the top, 24 degrees apart clockwise).
juce::Point<int> towardsOption (double option, double radius)
{
    const auto angle = option * 2.0 * juce::MathConstants<double>::pi / 15.0;
    return { dialCentre.x + (int) std::lround (radius * std::sin (angle)), dialCentre.y - (int) std::lround (radius * std::cos (angle)) };
}

juce::String serenade()
{
    return juce::File (QUILL_SOURCE_DIR).getChildFile ("standin/samples/serenade-in-a.json").loadFileAsString();
}

struct DvxWindowRoadTest : ::testing::Test, quill::test::AppOnStandin
{
    DvxWindowRoadTest() : AppOnStandin (serenade()) {}

    bool openFromTheMenu()
    {
        const auto run = host->call ("NOX_Drumlish", "Run");
        EXPECT_TRUE (run.succeeded()) << run.error.toString();
        return quill::test::waitFor ([&] { return (windowId = quill::test::findVisibleWindow ("^Drumlish$")).isNotEmpty(); }, 20000);
    }

    void moveTo (juce::Point<int> p)
    {
        ASSERT_TRUE (xdotool ({ "mousemove", "--window", windowId, juce::String (p.x), juce::String (p.y) }));
        quill::test::pumpMessagesFor (60);
    }

    // The selected passage: bars 1 and 2 of the four staves, the snare drum's marked.
    std::vector<int> passagePitches() { return quill::test::passagePitches (score->getModel(), { 1, 2, 3, 4 }, { 1, 2 }, 4); }

    juce::String windowId;
};

TEST_F (DvxWindowRoadTest, DraggingTheNeedleToBFlatAndTransposingMovesThePassageUpASemitone)
{
    const auto before = passagePitches();
    ASSERT_TRUE (openFromTheMenu());
    const auto place = quill::test::windowGeometry (windowId);
    EXPECT_EQ (place.getWidth(), 250);
    EXPECT_EQ (place.getHeight(), 336);
    quill::test::saveArtifact (quill::test::captureSettledScreen (place), "dvx-window-road-opened");

    // The needle shows A (option 3); it is taken at its tip and turned back over C to Bb (13).
    moveTo (towardsOption (3, 45));
    ASSERT_TRUE (xdotool ({ "mousedown", "1" }));
    for (double option = 2.5; option >= -2.0; option -= 0.5)
        moveTo (towardsOption (option, 50));
    ASSERT_TRUE (xdotool ({ "mouseup", "1" }));
    quill::test::pumpMessagesFor (200);
    EXPECT_EQ (handledCalls ("NOX_Drumlish", "Apply"), 0) << "dragging alone transposes nothing";
    quill::test::saveArtifact (quill::test::captureSettledScreen (place), "dvx-window-road-dragged");

    moveTo (transposeButton);
    ASSERT_TRUE (xdotool ({ "click", "1" }));
    ASSERT_TRUE (quill::test::waitFor ([&] { return handledCalls ("NOX_Drumlish", "Apply") >= 1; }, 20000));
    for (const auto& e : host->getInvocationErrors())
        ADD_FAILURE() << e.toString();

    auto expected = before;
    for (auto& p : expected)
        p += p < 1000 ? 1 : 0; // the snare drum stays
    EXPECT_EQ (passagePitches(), expected);
    EXPECT_EQ (handledCalls ("NOX_Drumlish", "Apply"), 1);
    EXPECT_TRUE (dialogLog.loadFileAsString().isEmpty()) << dialogLog.loadFileAsString();
}

// Nothing selected: the window opens all the same and says what to select, and so does
// "Transpose", which changes nothing.
TEST_F (DvxWindowRoadTest, WithoutAPassageTheWindowOpensAndSaysWhatToSelect)
{
    const auto before = passagePitches();
    standin::SimulatedSelection::clear (score->getModel());
    auto told = [this] {
        int count = 0;
        for (const auto& line : juce::StringArray::fromLines (dialogLog.loadFileAsString()))
            count += line.contains (Drumlish::noPassageMessage) ? 1 : 0;
        return count;
    };
    ASSERT_TRUE (openFromTheMenu());
    ASSERT_TRUE (quill::test::waitFor ([&] { return told() == 1; }, 20000)) << dialogLog.loadFileAsString();

    moveTo (transposeButton);
    ASSERT_TRUE (xdotool ({ "click", "1" }));
    ASSERT_TRUE (quill::test::waitFor ([&] { return told() == 2; }, 20000)) << dialogLog.loadFileAsString();
    EXPECT_EQ (passagePitches(), before);
    for (const auto& e : host->getInvocationErrors())
        ADD_FAILURE() << e.toString();
}
} // namespace dvx_window_road_test
} // namespace
} // namespace dvxm
