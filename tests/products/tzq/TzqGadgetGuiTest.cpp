/*
 * Checks the voicing window against the state it shares with the test, without a host. Tests
 * change the chord or the tuning in the state, or click the window's buttons, then read the
 * variations, the shown fingering and the list of applied fingerings. Changes to the state take
 * effect synchronously, so most results are read straight after the write; opening and closing the
 * drawer needs messages to be pumped. The last test puts the window on the display and counts dark
 * pixels to see that the drawing matches the state.
 */
#include "engine/gui/VexaLookAndFeel.h"
#include "products/tzq/Drawer.h"
#include "products/tzq/FingeringCalculator.h"
#include "products/tzq/TzqGadget.h"

#include "CalculatorFixtures.h"
#include "WindowFixtures.h"
#include "support/GestureDriver.h"
#include "support/Pixels.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace tzq
{
namespace
{
namespace tzq_gadget_gui_test
{
using quill::test::GestureDriver;

// Pitch lists are MIDI numbers separated by commas: 48,52,55 is C E G, and 53,57,60 below is F A
// C.
constexpr const char* cMajor = "48,52,55";
constexpr const char* fMajor = "53,57,60";
// C D E F G A B: more pitch classes than six strings sound.
constexpr const char* sevenPitchClasses = "48,50,52,53,55,57,59";

// The gadget is built before the constructor body runs, so even the first chord reaches it as a
// change of state, the same way as later ones.
struct TzqGadgetGuiTest : ::testing::Test
{
    TzqGadgetGuiTest()
    {
        state.setGuitarTuning ({});
        setChord ("C", cMajor);
        // Records what the state holds at the moment of the callback, so the checks on applied
        // also prove that the new fingering is written before onApply runs.
        gadget.onApply = [this] { applied.push_back (shownFingering()); };
        gadget.onPreview = [this] { ++previews; };
    }

    void setChord (const juce::String& name, const juce::String& pitchList)
    {
        // Builds a whole chord first and hands it over in one call, so the name and the pitches
        // change together.
        Chord chord;
        chord.getTree().setProperty (Chord::name, name, nullptr);
        chord.getTree().setProperty (Chord::pitchList, pitchList, nullptr);
        state.setChord (chord);
    }

    juce::String shownFingering() const { return state.getTree()[State::fingering].toString(); }

    std::vector<Fingering> expectedVariations() const
    {
        // A fresh calculator works from the same state, so a comparison with it shows that the
        // gadget is up to date, not that the voicings are right; the explicit frets of the F barre
        // cover that.
        return FingeringCalculator (state).calculateVariations (state.getChord());
    }

    // getBounds() is relative to the parent, so the point fits a driver on the gadget just for
    // components placed directly in it.
    juce::Point<float> centreOf (juce::Component& c) const { return c.getBounds().getCentre().toFloat(); }

    // The state and the loader are declared before the gadget built from them, so they exist first
    // and are destroyed after it.
    State state;
    test::RecordingChordLoader loader;
    TzqGadget gadget { state, loader };
    std::vector<juce::String> applied;
    int previews = 0;
};

TEST_F (TzqGadgetGuiTest, LayoutOfTheWindow)
{
    EXPECT_EQ (gadget.getWidth(), 410);
    EXPECT_EQ (gadget.getHeight(), 570);
    const auto area = gadget.getBodyClientArea().toNearestInt();
    // The button row starts 40 above the bottom of the body and is 30 high, which leaves a margin
    // of 10.
    const auto by = area.getBottom() - 40;
    EXPECT_EQ (gadget.getPreviewButton().getBounds(), juce::Rectangle<int> (area.getX(), by, 80, 30));
    EXPECT_EQ (gadget.getApplyButton().getBounds(), juce::Rectangle<int> (area.getX() + 88, by, 80, 30));
    EXPECT_EQ (gadget.getOptionsButton().getBounds(), juce::Rectangle<int> (area.getRight() - 110, by, 100, 30));
    EXPECT_EQ (gadget.getDiagram().getBounds(), juce::Rectangle<int> (area.getX(), area.getY() + 80, 300, by - area.getY() - 90));
    // The arrows are 30 high and 35 apart, and the pair is centred beside the diagram with 75
    // allowed for it. In a body 500 high that starts at 0, by is 460 and mid is 80 + (380 - 75) /
    // 2 = 232, rounded down.
    const auto mid = area.getY() + 80 + (by - area.getY() - 80 - 75) / 2;
    EXPECT_EQ (gadget.getPreviousButton().getBounds(), juce::Rectangle<int> (area.getRight() - 40, mid, 30, 30));
    EXPECT_EQ (gadget.getNextButton().getBounds(), juce::Rectangle<int> (area.getRight() - 40, mid + 35, 30, 30));
}

TEST_F (TzqGadgetGuiTest, VariationsFollowTheChordAndTheTuning)
{
    ASSERT_FALSE (gadget.getVariations().empty());
    EXPECT_EQ (gadget.getVariations(), expectedVariations());
    EXPECT_EQ (shownFingering(), gadget.getVariations()[0].toString());

    setChord ("F", fMajor);
    EXPECT_EQ (gadget.getVariations(), expectedVariations());
    EXPECT_EQ (shownFingering(), expectedVariations()[0].toString());
    // The F barre at the nut: strings 1, 2 and 6 at the first fret.
    EXPECT_EQ (test::fretsOf (Fingering::fromString (shownFingering()), state.getGuitarTuning()),
               (FingeringCalculator::Frets { 1, 3, 3, 2, 1, 1 }));

    // The tuning is written as a bare property this time, so the gadget must react to the tree
    // itself and not just to the state's setters.
    state.getTree().setProperty (State::guitarTuning, test::dropDTuning, nullptr);
    EXPECT_EQ (gadget.getVariations(), expectedVariations());
    EXPECT_EQ (shownFingering(), expectedVariations()[0].toString());
    EXPECT_TRUE (applied.empty()) << "recomputing writes nothing into the score";

    // Removing the chord leaves no variations and the diagram as it was.
    const auto before = shownFingering();
    state.getTree().removeChild (state.getTree().getChildWithName (Chord::type), nullptr);
    EXPECT_TRUE (gadget.getVariations().empty());
    EXPECT_EQ (shownFingering(), before);
}

TEST_F (TzqGadgetGuiTest, TheArrowsStepAndApplyAndStopAtBothEnds)
{
    GestureDriver driver (gadget);
    const auto variations = gadget.getVariations();
    // Three variations are the least that give a step between the two ends.
    ASSERT_GE (variations.size(), 3u);
    const auto count = (int) variations.size();

    driver.click (centreOf (gadget.getNextButton()));
    EXPECT_EQ (gadget.getVariationIndex(), 1);
    ASSERT_EQ (applied.size(), 1u);
    EXPECT_EQ (applied.back(), variations[1].toString());

    // The loop clicks count times from index 1, more than the list allows. With 5 variations the
    // index goes 2, 3, 4, 4, 4, and together with the first click that makes 6 applied entries.
    for (int i = 1; i < count + 1; ++i)
        driver.click (centreOf (gadget.getNextButton()));
    EXPECT_EQ (gadget.getVariationIndex(), count - 1);
    EXPECT_EQ ((int) applied.size(), count + 1);
    // Next on the last applied the last once more.
    EXPECT_EQ (applied[applied.size() - 1], variations.back().toString());
    EXPECT_EQ (applied[applied.size() - 2], variations.back().toString());

    // From the last index, count - 1 clicks reach 0 and one more stays there, yet still applies,
    // so the final two entries are equal.
    for (int i = 0; i < count; ++i)
        driver.click (centreOf (gadget.getPreviousButton()));
    EXPECT_EQ (gadget.getVariationIndex(), 0);
    EXPECT_EQ (applied.back(), variations.front().toString());
    EXPECT_EQ (applied[applied.size() - 2], variations.front().toString());

    // A shown variation that starts high scrolls the diagram to it.
    for (int i = 0; i < count; ++i)
    {
        gadget.loadVariationAndRescroll (i);
        int lowest = 99;
        for (const auto& spot : variations[(size_t) i].getPlayingSpots())
            lowest = std::min (lowest, spot.fretNumber);
        // The diagram starts one line before the lowest fret once that is above 2: fret 5 gives 4,
        // fret 2 gives 0. The 99 means that no spot was found. The lowest fret comes from the
        // playing spots alone, and variations with a barre are not compared.
        const auto expectedFirst = lowest != 99 && lowest > 2 ? lowest - 1 : 0;
        if (! variations[(size_t) i].getBarreOp().has_value())
            EXPECT_EQ ((int) state.getTree()[State::firstVisibleFretLineIndex], expectedFirst) << i;
    }
}

TEST_F (TzqGadgetGuiTest, PreviewNeverReactsAndApplyDoes)
{
    GestureDriver driver (gadget);
    driver.click (centreOf (gadget.getPreviewButton()));
    // onPreview is set in the fixture, so a zero here means that the click did not reach the
    // callback, not that nobody was listening.
    EXPECT_EQ (previews, 0);
    driver.click (centreOf (gadget.getApplyButton()));
    ASSERT_EQ (applied.size(), 1u);
    EXPECT_EQ (applied[0], gadget.getVariations()[0].toString());
}

TEST_F (TzqGadgetGuiTest, AChordWithoutVoicingsKeepsTheDiagramAndTheArrowsApplyIt)
{
    const auto before = shownFingering();
    // Six strings sound at most six pitches at once, so seven pitch classes leave the list empty.
    // The name still changes while the fingering stays.
    setChord ("C13", sevenPitchClasses);
    EXPECT_TRUE (gadget.getVariations().empty());
    EXPECT_EQ (shownFingering(), before);
    EXPECT_EQ (gadget.getDiagram().getNameEditor().getText(), "C13");

    GestureDriver driver (gadget);
    driver.click (centreOf (gadget.getNextButton()));
    driver.click (centreOf (gadget.getPreviousButton()));
    // With no variation to step to, both arrows still call onApply, and the kept fingering is
    // applied twice.
    EXPECT_EQ (applied, (std::vector<juce::String> { before, before }));
}

TEST_F (TzqGadgetGuiTest, DropDRetunesOnceAndShowsTheFirstVoicing)
{
    setChord ("D", "50,54,57");
    auto& drawer = gadget.getDrawer();
    // The drawer is driven by itself here, without being slid out, so it gets a size by hand for
    // its buttons to be laid out and clicked.
    drawer.setSize (400, 490);
    // Counting starts after the chord is set, so the numbers below belong to the tuning changes
    // alone.
    test::PropertyWrites writes (state.getTree());
    {
        GestureDriver driver (drawer);
        EXPECT_EQ (drawer.getPresetButton (2).text, "Drop D\nD A D G B E");
        driver.click (drawer.getPresetButton (2).getBounds().getCentre().toFloat());
    }
    // The list runs from string 1 to string 6, the reverse of the button's label, so the lowered D
    // string is the 38 at the end. One write for all six pitches keeps listeners from seeing a
    // half-changed tuning.
    EXPECT_EQ (state.getTree()[State::guitarTuning].toString(), "64,59,55,50,45,38");
    EXPECT_EQ (writes[State::guitarTuning], 1);
    EXPECT_EQ (gadget.getVariations(), expectedVariations());
    EXPECT_EQ (shownFingering(), expectedVariations()[0].toString());
    EXPECT_EQ (drawer.getTuningWidget().getSelectorForString (6).getComboBox().getText(), "D3");

    // Picking a pitch for one string writes that string alone.
    drawer.getTuningWidget().getSelectorForString (6).getComboBox().setSelectedId (36 + 1, juce::sendNotificationSync);
    // Item ids are the pitch plus one, because a JUCE combo box reserves id 0 for no selection. Id
    // 37 therefore stands for pitch 36.
    EXPECT_EQ (state.getTree()[State::guitarTuning].toString(), "64,59,55,50,45,36");
    EXPECT_EQ (writes[State::guitarTuning], 2);

    // Every preset writes its six pitches.
    for (size_t i = 0; i < Drawer::presets.size(); ++i)
    {
        drawer.applyPreset (Drawer::presets[i].pitches);
        GuitarTuning expected;
        // Strings count from 1 and the preset's array from 0, hence s - 1.
        for (int s = 1; s <= 6; ++s)
            expected.setOpenStringMidiPitch (s, Drawer::presets[i].pitches[(size_t) (s - 1)]);
        EXPECT_EQ (state.getGuitarTuning(), expected) << Drawer::presets[i].name;
    }
}

TEST_F (TzqGadgetGuiTest, OptionsSlidesTheDrawerOutAtTheRight)
{
    GestureDriver driver (gadget, { 40, 40 });
    driver.click (centreOf (gadget.getOptionsButton()));
    ASSERT_TRUE (quill::test::pumpMessagesUntil ([this] { return gadget.isDrawerOpen(); }, 2000));
    // Gives the slide time to finish before the drawer's position is measured.
    quill::test::pumpMessagesFor (300);
    auto* viewPort = gadget.getDrawerViewPort();
    ASSERT_NE (viewPort, nullptr);
    // The window is 410 wide, so the drawer's left edge may lie up to 110 inside the window's
    // right edge.
    EXPECT_GE (viewPort->getScreenX(), gadget.getScreenX() + 300);

    driver.click (centreOf (gadget.getOptionsButton()));
    EXPECT_TRUE (quill::test::pumpMessagesUntil ([this] { return ! gadget.isDrawerOpen(); }, 2000));
}
// JUCE takes brightness from the strongest colour channel, so a pixel counts as dark when red,
// green and blue are all at most 89 of 255.
bool gadgetIsDark (juce::Colour c) { return c.getBrightness() < 0.35f; }

// The whole window as the display shows it, with the drawer open: an F barre with string marks.
TEST_F (TzqGadgetGuiTest, ScreenshotOfTheWindowWithItsDrawer)
{
    VexaLookAndFeel lookAndFeel;
    juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);
    {
        setChord ("F", fMajor);
        // The first voicing of F that bars a fret and marks strings: x x 3 2 1 1 and the like.
        const auto& variations = gadget.getVariations();
        // Stays at the first variation if none has both a barre and string marks.
        int shown = 0;
        for (int i = 0; i < (int) variations.size(); ++i)
            if (variations[(size_t) i].getBarreOp().has_value() && ! variations[(size_t) i].getStringModes().empty())
            {
                shown = i;
                break;
            }
        gadget.loadVariationAndRescroll (shown);

        gadget.addToDesktop (juce::ComponentPeer::windowIsTemporary);
        gadget.setTopLeftPosition (20, 20);
        gadget.setVisible (true);
        gadget.toggleDrawer();
        ASSERT_TRUE (quill::test::pumpMessagesUntil ([this] { return gadget.isDrawerOpen(); }, 2000));
        quill::test::pumpMessagesFor (600);

        // The picture covers the window and the drawer together, so its origin is the corner of
        // area. Screen positions must have that corner subtracted before they can be looked up in
        // the picture.
        const auto drawerBounds = gadget.getDrawerViewPort()->getScreenBounds();
        const auto area = gadget.getScreenBounds().getUnion (drawerBounds);
        const auto shot = quill::test::captureScreen (area);
        ASSERT_TRUE (shot.isValid());
        quill::test::saveArtifact (shot, "voicing-window");

        // The diagram's dots sit on their cells: each spot's cell centre is dark.
        const auto diagramOrigin = gadget.getDiagram().getScreenPosition() - area.getPosition();
        const auto fingering = Fingering::fromString (shownFingering());
        for (const auto& spot : fingering.getPlayingSpots())
        {
            // The hit bounds are relative to the diagram, so they are shifted by its place in the
            // picture. Of the 100 pixels in the middle of the cell, more than 80 must be dark,
            // which allows for some lighter ones.
            const auto cell = gadget.getDiagram().getSpotHitBounds (spot.stringNumber, spot.fretNumber).toNearestInt()
                                  .translated (diagramOrigin.x, diagramOrigin.y);
            EXPECT_GT (quill::test::countPixels (shot, cell.withSizeKeepingCentre (10, 10), gadgetIsDark), 80)
                << spot.stringNumber << "/" << spot.fretNumber;
        }
        // "F" in the name box, and the drawer's dark face beside the window.
        const auto nameBox = gadget.getDiagram().getNameBounds().toNearestInt().translated (diagramOrigin.x, diagramOrigin.y);
        EXPECT_GT (quill::test::countPixels (shot, nameBox, gadgetIsDark), 60);
        // Takes a strip 10 high, 30 in from the drawer's top and sides, to keep clear of its
        // edges.
        const auto drawerFace = drawerBounds.translated (-area.getX(), -area.getY()).reduced (30).withHeight (10);
        EXPECT_GT (quill::test::countPixels (shot, drawerFace, [] (juce::Colour c) { return c.getBrightness() < 0.3f; }), 100);
    }
    // JUCE does not own the default look and feel, so it is reset before the local object is
    // destroyed.
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
}
} // namespace tzq_gadget_gui_test
} // namespace
} // namespace tzq
