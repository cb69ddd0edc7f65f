// The harp tool as a new user meets it: the stand-in host (here, in the test process) on the
// harp sample runs the tool's menu entry, which launches the real application; the test sets
// a pedal, applies and undoes with the real mouse and keys through the X test extension.
#include "products/qwl/QwlGadget.h"
#include "support/AppOnStandin.h"
#include "support/AppProcess.h"
#include "support/TestEnvironment.h"
#include "support/Xdotool.h"

#include <gtest/gtest.h>

#include <map>

namespace qwl
{
namespace
{
namespace qwl_window_road_test
{
using quill::test::xdotool;
using standin::ScoreModel;

// E major, a C4 in bar 1 and a C5 in bar 2 selected.
juce::String harpSample()
{
    return juce::File (QUILL_SOURCE_DIR).getChildFile ("standin/samples/harp-glissando.json").loadFileAsString();
}

struct QwlWindowRoadTest : ::testing::Test, quill::test::AppOnStandin
{
    QwlWindowRoadTest() : AppOnStandin (harpSample()) {}

    void clickAt (juce::Point<int> p)
    {
        ASSERT_TRUE (xdotool ({ "mousemove", "--window", windowId, juce::String (p.x), juce::String (p.y) }));
        ASSERT_TRUE (xdotool ({ "click", "1" }));
    }

    bool waitForCalls (const juce::String& method, int count)
    {
        const auto arrived = quill::test::waitFor ([&] { return handledCalls ("NOX_Quorrel", method) >= count; }, 20000);
        for (const auto& e : host->getInvocationErrors())
            ADD_FAILURE() << e.toString();
        return arrived;
    }

    // The pitches of the note rests of bar 1 by position.
    std::multimap<int, int> barOnePitches()
    {
        std::multimap<int, int> pitches;
        for (auto& o : score->getModel().findBar (1, 1)->objects)
            if (o->kind == ScoreModel::Kind::noteRest)
                for (auto& n : o->notes)
                    pitches.emplace (o->position, n->pitch);
        return pitches;
    }

    juce::String windowId;
};

TEST_F (QwlWindowRoadTest, TheESliderSetsTheGlissandosEFlatAndCtrlZTakesItBack)
{
    const auto before = barOnePitches();
    const auto run = host->call ("NOX_Quorrel", "Run");
    ASSERT_TRUE (run.succeeded()) << run.error.toString();
    ASSERT_TRUE (quill::test::waitFor ([&] { return (windowId = quill::test::findVisibleWindow ("^Quorrel$")).isNotEmpty(); }, 20000));

    // Where the window puts its controls, from a window of the same make.
    QwlGadget same { QwlState() };
    auto* eSlider = same.getBody().getPedalboard().getSlider ("E");
    ASSERT_NE (eSlider, nullptr);
    const auto sliderArea = same.getLocalArea (eSlider, eSlider->getLocalBounds());
    const auto apply = same.getLocalArea (&same.getBody(), same.getBody().getApplyButton().getBounds()).getCentre();

    // The top third of E's slider makes E flat; the key at the selection set the other pedals.
    clickAt ({ sliderArea.getCentreX(), sliderArea.getY() + 8 });
    clickAt (apply);
    ASSERT_TRUE (waitForCalls ("apply", 1));
    ASSERT_TRUE (waitForCalls ("applyPostProcess", 1));

    // C4 then the run C#, D#, Eb, F#, G#, A, B, C# (the last hidden), as E major with E flat.
    const auto pitches = barOnePitches();
    const int run8[] { 61, 63, 63, 66, 68, 69, 71, 73 };
    for (int i = 0; i < 8; ++i)
    {
        const auto at = pitches.equal_range (768 + 16 * i);
        ASSERT_EQ (std::distance (at.first, at.second), 1) << "step " << i;
        EXPECT_EQ (at.first->second, run8[i]) << "step " << i;
    }

    // Ctrl+Z on the window (its face has had the clicks and the focus) undoes it in the score.
    ASSERT_TRUE (xdotool ({ "key", "--delay", "50", "ctrl+z" }));
    ASSERT_TRUE (waitForCalls ("undo", 1));
    EXPECT_EQ (barOnePitches(), before);
    EXPECT_TRUE (dialogLog.loadFileAsString().isEmpty()) << dialogLog.loadFileAsString();
}
} // namespace qwl_window_road_test
} // namespace
} // namespace qwl
