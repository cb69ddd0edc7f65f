// The guitar voicing tool as a new user meets it: the stand-in host (here, in the test process)
// on the lead sheet with one note selected runs the tool's menu entry, which launches the real
// application; the test names chords, steps through voicings and retunes the guitar in its
// window with real mouse clicks and keys through the X test extension.
#include "products/tzq/FingeringCalculator.h"
#include "products/tzq/TzqGadget.h"
#include "standin/score/SimulatedSelection.h"

#include "CalculatorFixtures.h"
#include "WindowFixtures.h"
#include "support/AppOnStandin.h"
#include "support/AppProcess.h"
#include "support/Pixels.h"
#include "support/SampleWithSelection.h"
#include "support/TestEnvironment.h"
#include "support/Xdotool.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tzq
{
namespace
{
namespace tessaly_window_road_test
{
using quill::test::xdotool;
using standin::ScoreModel;

// Where the window's parts lie, from its top-left corner: read from a window built here by the
// same code, with its drawer opened on this display.
struct WindowPlaces
{
    WindowPlaces()
    {
        State state;
        test::RecordingChordLoader loader;
        TzqGadget probe (state, loader);
        probe.addToDesktop (juce::ComponentPeer::windowIsTemporary);
        probe.setTopLeftPosition (0, 0);
        probe.setVisible (true);
        const auto origin = probe.getScreenPosition();
        const auto centre = [&] (juce::Component& c) { return c.getScreenBounds().getCentre() - origin; };

        diagram = probe.getDiagram().getBounds().getPosition();
        nameBox = diagram + juce::Point<int> (150, 40);
        next = centre (probe.getNextButton());
        apply = centre (probe.getApplyButton());
        options = centre (probe.getOptionsButton());
        probe.toggleDrawer();
        quill::test::pumpMessagesUntil ([&] { return probe.isDrawerOpen(); }, 2000);
        quill::test::pumpMessagesFor (400);
        dropD = centre (probe.getDrawer().getPresetButton (2));
    }

    juce::Point<int> diagram, nameBox, next, apply, options, dropD;
};

bool roadIsDark (juce::Colour c) { return c.getBrightness() < 0.35f; }

struct TessalyWindowRoadTest : ::testing::Test, quill::test::AppOnStandin
{
    // The lead sheet with the quarter note E4 at the end of bar 2 selected.
    TessalyWindowRoadTest() : AppOnStandin (quill::test::sampleWithNoteSelected ("lead-sheet.json", 1, 2, 768)) {}

    bool openFromTheMenu()
    {
        const auto run = host->call ("NOX_Tessaly", "Run");
        EXPECT_TRUE (run.succeeded()) << run.error.toString();
        return quill::test::waitFor ([&] { return (windowId = quill::test::findVisibleWindow ("^Tessaly$")).isNotEmpty(); }, 20000);
    }

    void clickAt (juce::Point<int> p)
    {
        ASSERT_TRUE (xdotool ({ "mousemove", "--window", windowId, juce::String (p.x), juce::String (p.y) }));
        ASSERT_TRUE (xdotool ({ "click", "1" }));
    }

    void nameTheChord (const juce::String& name)
    {
        clickAt (places.nameBox);
        ASSERT_TRUE (xdotool ({ "key", "--delay", "50", "ctrl+a" }));
        ASSERT_TRUE (xdotool ({ "type", "--delay", "50", name }));
        ASSERT_TRUE (xdotool ({ "key", "Return" }));
    }

    bool waitForCalls (const juce::String& method, int count)
    {
        return quill::test::waitFor ([&] { return handledCalls ("NOX_Tessaly", method) >= count; }, 20000);
    }

    // What the window shows, the pointer moved away so that no hover mark differs.
    juce::Image windowPicture()
    {
        EXPECT_TRUE (xdotool ({ "mousemove", "0", "0" }));
        juce::String shell;
        EXPECT_TRUE (xdotool ({ "getwindowgeometry", "--shell", windowId }, &shell));
        juce::StringPairArray values;
        for (const auto& line : juce::StringArray::fromLines (shell))
            values.set (line.upToFirstOccurrenceOf ("=", false, false), line.fromFirstOccurrenceOf ("=", false, false));
        return quill::test::captureSettledScreen ({ values["X"].getIntValue(), values["Y"].getIntValue(), 410, 570 });
    }

    // The pitches written at the selected note's place, lowest first.
    std::vector<int> chordAtTheSelection()
    {
        std::vector<int> pitches;
        for (auto& o : score->getModel().findBar (1, 2)->objects)
            if (o->kind == ScoreModel::Kind::noteRest && o->position == 768 && ! o->deleted)
                for (auto& n : o->notes)
                    pitches.push_back (n->pitch);
        std::sort (pitches.begin(), pitches.end());
        return pitches;
    }

    void selectTheChordAtTheNotesPlace()
    {
        auto& model = score->getModel();
        standin::SimulatedSelection::clear (model);
        for (auto& o : model.findBar (1, 2)->objects)
            if (o->kind == ScoreModel::Kind::noteRest && o->position == 768 && ! o->deleted)
                o->selected = true;
    }

    static std::vector<int> sorted (std::vector<int> pitches)
    {
        std::sort (pitches.begin(), pitches.end());
        return pitches;
    }

    WindowPlaces places;
    juce::String windowId;
};

TEST_F (TessalyWindowRoadTest, NameAChordStepToTheNextVoicingAndRetuneToDropD)
{
    ASSERT_TRUE (openFromTheMenu());

    // "F" typed into the name and Return: the host parses it and the window shows the F barre.
    nameTheChord ("F");
    ASSERT_TRUE (waitForCalls ("requestChordInfo", 1));
    const auto picture = windowPicture();
    quill::test::saveArtifact (picture, "tessaly-road-f-barre");
    const auto d = places.diagram;
    using quill::test::countPixels;
    EXPECT_GT (countPixels (picture, juce::Rectangle<int> (42, 114, 216, 12).translated (d.x, d.y), roadIsDark), 2400)
        << "the barre across the first fret";
    EXPECT_GT (countPixels (picture, juce::Rectangle<int> (84, 194, 12, 12).translated (d.x, d.y), roadIsDark), 100)
        << "string 5 at the third fret";
    EXPECT_GT (countPixels (picture, juce::Rectangle<int> (164, 154, 12, 12).translated (d.x, d.y), roadIsDark), 100)
        << "string 3 at the second fret";
    EXPECT_GT (countPixels (picture, juce::Rectangle<int> (75, 20, 150, 40).translated (d.x, d.y), roadIsDark), 60)
        << "the name";

    // Next: the second voicing is written at the selected note at once.
    clickAt (places.next);
    ASSERT_TRUE (waitForCalls ("apply", 1));
    const auto fVariations = test::variationsFor (test::standardTuning, { 53, 57, 60 });
    ASSERT_GE (fVariations.size(), 2u);
    EXPECT_EQ (chordAtTheSelection(), sorted (fVariations[1].getMidiPitches (GuitarTuning {})));

    // The written chord takes the note's place and the selection with it: the user selects the
    // new chord in the score, as in the host.
    selectTheChordAtTheNotesPlace();

    // Options, "Drop D", the name "D", Apply: the written chord rings the low D string.
    clickAt (places.options);
    quill::test::captureSettledScreen (quill::test::windowGeometry (windowId)); // the drawer has slid out
    clickAt (places.dropD);
    nameTheChord ("D");
    ASSERT_TRUE (waitForCalls ("requestChordInfo", 2));
    quill::test::captureSettledScreen (quill::test::windowGeometry (windowId));
    clickAt (places.apply);
    ASSERT_TRUE (waitForCalls ("apply", 2));
    const auto written = chordAtTheSelection();
    ASSERT_FALSE (written.empty());
    EXPECT_EQ (written.front(), 38);
    const auto dVariations = test::variationsFor (test::dropDTuning, { 50, 54, 57 });
    ASSERT_FALSE (dVariations.empty());
    EXPECT_EQ (written, sorted (dVariations[0].getMidiPitches (GuitarTuning::fromString (test::dropDTuning))));

    for (const auto& e : host->getInvocationErrors())
        ADD_FAILURE() << e.toString();
    EXPECT_TRUE (dialogLog.loadFileAsString().isEmpty()) << dialogLog.loadFileAsString();
}
} // namespace tessaly_window_road_test
} // namespace
} // namespace tzq
