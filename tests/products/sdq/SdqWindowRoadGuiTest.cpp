// The flute tool as a new user meets it: the stand-in host (here, in the test process) on the
// flute sample with bar 2 selected runs the tool's menu entry, which launches the real
// application; the test clicks holes in its window with real mouse events through the X test
// extension and inserts the diagram, then picks a preset file of its own and lets "Auto" place
// that file's fingerings.
#include "engine/platform/FileChooserService.h"
#include "support/AppOnStandin.h"
#include "support/AppProcess.h"
#include "support/FluteDiagramHoles.h"
#include "support/Pixels.h"
#include "support/TestEnvironment.h"
#include "support/Xdotool.h"

#include <gtest/gtest.h>

#include <map>

namespace sdq
{
namespace
{
namespace sdq_window_road_test
{
using quill::test::xdotool;
using standin::ScoreModel;

// Places in the window, from its top-left corner: the body starts 70 px down (below the
// head) and its client area 10 px in and 16 px lower; the hole diagram sits 10 and 40 px
// inside that, the flute 20 and 5 px inside the diagram, each hole 15 px in from the flute's edge.
juce::Point<int> hole (int index)
{
    constexpr int tops[] { 30, 53, 76, 109, 132, 155 };
    return { 40 + 15 + 10, 131 + tops[index] + 10 };
}
constexpr juce::Point<int> insertButton { 142, 233 };
constexpr juce::Point<int> autoButton { 270, 253 };
constexpr juce::Point<int> presetsButton { 270, 321 };
// The drawer opens at the body's right edge (340), its content 10 px below the body's top + 5.
constexpr juce::Point<int> customPresetButton { 340 + 175, 85 + 60 };
constexpr juce::Point<int> loadPresetButton { 340 + 50, 85 + 120 };

// The flute sample with the whole of bar 2 (B4, C5, C#5 and D5 in quarters) selected.
juce::String fluteWithBarTwoSelected()
{
    auto description = juce::JSON::parse (juce::File (QUILL_SOURCE_DIR).getChildFile ("standin/samples/flute.json"));
    auto* passage = new juce::DynamicObject();
    for (const auto& [key, value] : std::initializer_list<std::pair<const char*, int>> {
             { "firstBar", 2 }, { "lastBar", 2 }, { "topStaff", 1 }, { "bottomStaff", 1 }, { "startPos", 0 }, { "endPos", 1024 } })
        passage->setProperty (key, value);
    auto* selection = new juce::DynamicObject();
    selection->setProperty ("passage", juce::var (passage));
    description.getDynamicObject()->setProperty ("selection", juce::var (selection));
    return juce::JSON::toString (description);
}

struct SdqWindowRoadTest : ::testing::Test, quill::test::AppOnStandin
{
    SdqWindowRoadTest() : AppOnStandin (fluteWithBarTwoSelected()) {}

    bool openFromTheMenu()
    {
        const auto run = host->call ("NOX_Sandivar", "Run");
        EXPECT_TRUE (run.succeeded()) << run.error.toString();
        return quill::test::waitFor ([&] { return (windowId = quill::test::findVisibleWindow ("^Sandivar$")).isNotEmpty(); }, 20000);
    }

    void clickAt (juce::Point<int> p)
    {
        ASSERT_TRUE (xdotool ({ "mousemove", "--window", windowId, juce::String (p.x), juce::String (p.y) }));
        ASSERT_TRUE (xdotool ({ "click", "1" }));
        quill::test::pumpMessagesFor (150);
    }

    // The diagrams in bar 2 of the flute staff, by position, as fingering text.
    std::map<int, juce::String> diagramsInBarTwo()
    {
        std::map<int, juce::String> found;
        for (const auto& object : score->getModel().findBar (1, 2)->objects)
            if (object->kind == ScoreModel::Kind::graphic)
                found[object->position] = quill::test::fluteHolesDrawn (object->text);
        return found;
    }

    juce::String windowId;
};

TEST_F (SdqWindowRoadTest, ClickedHolesAndAPresetOfTheUsersOwnReachTheScore)
{
    // The preset file the user picks with the chooser, answered for the launched application.
    const auto preset = quill::test::getKitRoot().getChildFile ("my presets/lesson.sdq-preset.txt");
    ASSERT_TRUE (preset.getParentDirectory().createDirectory());
    ASSERT_TRUE (preset.replaceWithText ("[SixHole]\nC5 = 0H0 101\nD5 = 1H1 010\n"));
    quill::test::ScopedEnvironmentVariable chooser (platform::FileChooserService::resultsVariable, preset.getFullPathName());

    ASSERT_TRUE (openFromTheMenu());
    for (const auto i : { 0, 1, 3 })
        clickAt (hole (i));
    clickAt (insertButton);
    ASSERT_TRUE (quill::test::waitFor ([&] { return handledCalls ("NOX_Sandivar", "insertDiagram") >= 1; }, 20000));
    for (const auto& e : host->getInvocationErrors())
        ADD_FAILURE() << e.toString();
    EXPECT_EQ (diagramsInBarTwo(), (std::map<int, juce::String> { { 0, "110100" } }));

    clickAt (presetsButton);
    quill::test::captureSettledScreen (quill::test::windowGeometry (windowId)); // the drawer has slid out
    clickAt (customPresetButton);
    clickAt (loadPresetButton);
    quill::test::captureSettledScreen (quill::test::windowGeometry (windowId));
    clickAt (autoButton);
    ASSERT_TRUE (quill::test::waitFor ([&] { return handledCalls ("NOX_Sandivar", "autoInsertApply") >= 1; }, 20000));
    for (const auto& e : host->getInvocationErrors())
        ADD_FAILURE() << e.toString();
    // B4 and C#5 are not in the file, so they get none, and the user is told which.
    EXPECT_EQ (diagramsInBarTwo(), (std::map<int, juce::String> { { 0, "110100" }, { 256, "0H0101" }, { 768, "1H1010" } }));
    juce::StringArray boxes;
    dialogLog.readLines (boxes);
    boxes.removeEmptyStrings();
    ASSERT_EQ (boxes.size(), 1) << boxes.joinIntoString ("\n");
    EXPECT_TRUE (boxes[0].contains ("The preset has no fingering for B4, C#5.")) << boxes[0];
}
} // namespace sdq_window_road_test
} // namespace
} // namespace sdq
