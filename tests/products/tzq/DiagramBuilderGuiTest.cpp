#include "engine/gui/VexaLookAndFeel.h"
#include "products/tzq/DiagramBuilder.h"
#include "products/tzq/Fingering.h"

#include "WindowFixtures.h"
#include "support/GestureDriver.h"
#include "support/Pixels.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace tzq
{
namespace
{
namespace diagram_builder_gui_test
{
using quill::test::GestureDriver;

constexpr juce::Point<float> nameCentre { 150.0f, 40.0f };

// The centre of string n's open or muted mark; string 1 is the rightmost.
juce::Point<float> markCentre (int stringNumber)
{
    return { (float) (50 + Fingering::stringNumberToIndex (stringNumber) * 40), 80.0f };
}

struct DiagramBuilderGuiTest : ::testing::Test
{
    DiagramBuilderGuiTest()
    {
        Chord chord;
        chord.getTree().setProperty (Chord::name, "C", nullptr);
        chord.getTree().setProperty (Chord::pitchList, "48,52,55", nullptr);
        state.setChord (chord);
        diagram.setSize (300, 334);
    }

    Fingering fingering() const { return Fingering::fromString (state.getTree()[State::fingering].toString()); }
    ChordNameEditor& field() { return diagram.getNameEditor(); }

    // Replaces the focused field's text, a key at a time, as a person would, and presses Return.
    void typeAndReturn (GestureDriver& driver, const juce::String& text)
    {
        driver.key (juce::KeyPress ('a', juce::ModifierKeys::ctrlModifier, 0));
        for (auto c : text)
            driver.key (juce::KeyPress ((int) c, {}, c));
        quill::test::pumpMessagesFor (30);
        driver.key (juce::KeyPress (juce::KeyPress::returnKey));
        quill::test::pumpMessagesFor (100);
    }

    State state;
    test::RecordingChordLoader loader;
    DiagramBuilder diagram { state, loader };
};

TEST_F (DiagramBuilderGuiTest, AClickOnACellTogglesItsSpotAndClosesTheField)
{
    GestureDriver driver (diagram);
    driver.click (nameCentre);
    ASSERT_TRUE (field().isVisible());
    ASSERT_TRUE (field().hasKeyboardFocus (false));

    driver.click ({ 250.0f, 150.0f });
    quill::test::pumpMessagesFor (100);
    EXPECT_FALSE (field().isVisible());
    const auto spots = fingering().getPlayingSpots();
    ASSERT_EQ (spots.size(), 1u);
    EXPECT_EQ (spots[0].stringNumber, 1);
    EXPECT_EQ (spots[0].fretNumber, 2);
    // Opening the name and leaving it unchanged asks the host for nothing.
    EXPECT_TRUE (loader.names.empty());

    driver.click ({ 250.0f, 150.0f });
    EXPECT_TRUE (fingering().getPlayingSpots().empty());

    // Below the five shown rows nothing is hit, though the strings reach there.
    driver.click ({ 250.0f, 305.0f });
    EXPECT_TRUE (fingering().getPlayingSpots().empty());
}

TEST_F (DiagramBuilderGuiTest, ThreeClicksOnAMarkStepItMutedOpenNone)
{
    GestureDriver driver (diagram);
    test::PropertyWrites writes (state.getTree());
    const Fingering::StringMode modes[] { Fingering::muted, Fingering::open, Fingering::none };
    // The mark sits centred on its string: a click 12 px left of string 3 still hits it.
    const auto left = markCentre (3) - juce::Point<float> (12.0f, 0.0f);
    for (size_t i = 0; i < std::size (modes); ++i)
    {
        driver.click (i == 1 ? left : markCentre (3));
        EXPECT_EQ (fingering().getStringMode (3), modes[i]) << i;
        EXPECT_EQ (writes[State::fingering], (int) i + 1);
    }
    EXPECT_EQ (writes[State::firstVisibleFretLineIndex], 0);
    EXPECT_TRUE (fingering().getPlayingSpots().empty());
}

TEST_F (DiagramBuilderGuiTest, ReturnSendsTheTypedNameOnce)
{
    GestureDriver driver (diagram);
    driver.click (nameCentre);
    typeAndReturn (driver, "F");

    ASSERT_EQ (loader.names.size(), 1u);
    EXPECT_EQ (loader.names[0], "F");
    EXPECT_TRUE (field().isVisible());
    EXPECT_FALSE (field().isEnabled());

    loader.answer (state, "F", "53,57,60");
    quill::test::pumpMessagesFor (100);
    EXPECT_FALSE (field().isVisible());
    EXPECT_EQ (field().getText(), "F");
    EXPECT_EQ (loader.names.size(), 1u);
}

TEST_F (DiagramBuilderGuiTest, AFailedLookupKeepsTheFieldDisabledUntilTheNameIsClicked)
{
    GestureDriver driver (diagram);
    driver.click (nameCentre);
    typeAndReturn (driver, "Hx");
    ASSERT_EQ (loader.names.size(), 1u);
    loader.pending = nullptr; // the host refused: no answer comes

    driver.click ({ 250.0f, 150.0f });
    quill::test::pumpMessagesFor (50);
    EXPECT_FALSE (field().isVisible());

    driver.click (nameCentre);
    EXPECT_TRUE (field().isVisible());
    EXPECT_TRUE (field().isEnabled());
    EXPECT_TRUE (field().hasKeyboardFocus (false));

    // A field shown and disabled lets the next click on the name through to open it again.
    typeAndReturn (driver, "Hy");
    ASSERT_EQ (loader.names.size(), 2u);
    EXPECT_FALSE (field().isEnabled());
    driver.click (nameCentre);
    EXPECT_TRUE (field().isEnabled());
    EXPECT_EQ (loader.names.size(), 2u);
}

TEST_F (DiagramBuilderGuiTest, TheAnswerAfterTheDiagramIsGoneIsHarmless)
{
    auto own = std::make_unique<DiagramBuilder> (state, loader);
    own->setSize (300, 334);
    own->getNameEditor().setText ("G", false);
    own->getNameEditor().setEnabled (true);
    own->commitNameEditor ([] { FAIL() << "no caller is left to hear of it"; });
    ASSERT_EQ (loader.names.size(), 1u);
    own.reset();
    loader.answer (state, "G", "55,59,62");
}

bool guiIsDark (juce::Colour c) { return c.getBrightness() < 0.35f; }
bool guiIsHoverGrey (juce::Colour c) { return std::abs (c.getRed() - 0xcc) < 8 && c.getRed() == c.getBlue(); }

TEST_F (DiagramBuilderGuiTest, PixelsOfDotsHoverAndName)
{
    VexaLookAndFeel lookAndFeel;
    juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);
    {
        GestureDriver driver (diagram);
        driver.click ({ 130.0f, 230.0f }); // string 4, fret 4
        driver.move ({ 90.0f, 150.0f });   // hover over string 5, fret 2

        const auto image = quill::test::paintComponent (diagram, juce::Colours::white);
        quill::test::saveArtifact (image, "tzq-diagram-hover");
        using quill::test::countPixels;
        EXPECT_GT (countPixels (image, { 124, 234, 12, 12 }, guiIsDark), 130);
        // The hover fills a grey circle where no dot is.
        EXPECT_GT (countPixels (image, { 84, 154, 12, 12 }, guiIsHoverGrey), 100);
        EXPECT_EQ (countPixels (image, { 84, 234, 12, 12 }, guiIsHoverGrey), 0);
        // "C" in the name box.
        EXPECT_GT (countPixels (image, { 75, 20, 150, 40 }, guiIsDark), 60);

        // Hovering the name greys its box.
        driver.move (nameCentre + juce::Point<float> (60.0f, 0.0f));
        const auto hovered = quill::test::paintComponent (diagram, juce::Colours::white);
        EXPECT_GT (countPixels (hovered, { 200, 22, 20, 36 }, guiIsHoverGrey), 600);
    }
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
}
} // namespace diagram_builder_gui_test
} // namespace
} // namespace tzq
