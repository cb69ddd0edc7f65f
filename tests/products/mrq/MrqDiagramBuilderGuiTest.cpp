#include "products/mrq/MrqDiagramBuilder.h"
#include "support/GestureDriver.h"
#include "support/Pixels.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace mrq
{
namespace
{
namespace mrq_diagram_builder_test
{
using quill::test::GestureDriver;

// Where string n crosses fret line f on the card; the A string (1) is the rightmost.
juce::Point<float> crossing (int stringNumber, int fret)
{
    return { (float) (60 + MrqFingering::stringNumberToIndex (stringNumber) * 40), (float) (80 + fret * 40) };
}

// The centre of string n's open/muted marker.
juce::Point<float> marker (int stringNumber)
{
    return { (float) (60 + MrqFingering::stringNumberToIndex (stringNumber) * 40), 60.0f };
}

// Counts the writes of the state's fingering.
struct FingeringWrites : juce::ValueTree::Listener
{
    explicit FingeringWrites (juce::ValueTree t) : tree (t) { tree.addListener (this); }
    ~FingeringWrites() override { tree.removeListener (this); }
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& p) override { count += p == MrqState::fingering ? 1 : 0; }
    juce::ValueTree tree;
    int count = 0;
};

struct MrqDiagramBuilderTest : ::testing::Test
{
    MrqState state;
    MrqDiagramBuilder editor { state };

    std::optional<MrqFingering::Spot> spotAt (int stringNumber, int fret) const
    {
        return state.getFingering().findSpot (stringNumber, fret);
    }
};

TEST_F (MrqDiagramBuilderTest, ClicksStepACellThroughTheFingersAndAPopupClickRemovesIt)
{
    EXPECT_EQ (editor.getWidth(), 210);
    EXPECT_EQ (editor.getHeight(), 510);
    GestureDriver driver (editor);

    // Plain clicks: finger 1, 2, 3, 4, a spot without a number, then empty again.
    const std::optional<int> fingers[] { 1, 2, 3, 4, std::nullopt };
    for (const auto& finger : fingers)
    {
        driver.click (crossing (1, 3));
        const auto spot = spotAt (1, 3);
        ASSERT_TRUE (spot.has_value());
        EXPECT_EQ (spot->fingerNumber, finger);
    }
    driver.click (crossing (1, 3));
    EXPECT_FALSE (spotAt (1, 3).has_value());

    // At every step the right button, or Ctrl with the left, removes the spot.
    for (int steps = 1; steps <= 5; ++steps)
        for (const bool withCtrl : { false, true })
        {
            SCOPED_TRACE (juce::String (steps) + (withCtrl ? " ctrl" : " right"));
            for (int i = 0; i < steps; ++i)
                driver.click (crossing (2, 5));
            ASSERT_TRUE (spotAt (2, 5).has_value());
            if (withCtrl)
                driver.click (crossing (2, 5), GestureDriver::ctrl);
            else
                driver.rightClick (crossing (2, 5));
            EXPECT_FALSE (spotAt (2, 5).has_value());
            EXPECT_TRUE (state.getFingering().getSpots().empty());
        }

    // A popup click on an empty cell writes nothing.
    FingeringWrites writes (state.getTree());
    driver.rightClick (crossing (4, 1));
    EXPECT_EQ (writes.count, 0);
}

TEST_F (MrqDiagramBuilderTest, AMarkerCyclesMutedOpenAndNoMark)
{
    GestureDriver driver (editor);
    const MrqFingering::StringMode expected[] { MrqFingering::Muted, MrqFingering::Open, MrqFingering::NoMark };
    const char* texts[] { "\"Muted\"", "\"Open\"", nullptr };
    for (int i = 0; i < 3; ++i)
    {
        driver.click (marker (4));
        EXPECT_EQ (state.getFingering().getStringMode (4), expected[i]);
        const auto written = state.getTree()[MrqState::fingering].toString();
        if (texts[i] != nullptr)
            EXPECT_TRUE (written.contains (texts[i])) << written;
        else
            EXPECT_TRUE (state.getFingering().getStringModes().empty()) << written;
    }
}

TEST_F (MrqDiagramBuilderTest, TypingTheNameWritesEveryKeystrokeAndKeepsTheCaret)
{
    GestureDriver driver (editor);
    auto& field = editor.getChordNameEditor();
    EXPECT_EQ (field.getBounds(), juce::Rectangle<int> (35, 10, 170, 40));

    driver.click ({ 120.0f, 30.0f });
    ASSERT_TRUE (field.hasKeyboardFocus (false));
    FingeringWrites writes (state.getTree());
    // A field tells of its changes asynchronously, as a person's keystrokes come one by one.
    driver.key (juce::KeyPress ('A', juce::ModifierKeys::shiftModifier, 'A'));
    quill::test::pumpMessagesFor (50);
    driver.key (juce::KeyPress ('m', {}, 'm'));
    quill::test::pumpMessagesFor (50);
    EXPECT_EQ (writes.count, 2);
    EXPECT_EQ (state.getFingering().getChordName(), "Am");
    EXPECT_EQ (field.getCaretPosition(), 2);

    // A press on the card away from the name ends the editing.
    driver.click ({ 15.0f, 300.0f });
    EXPECT_FALSE (field.hasKeyboardFocus (false));
}

TEST_F (MrqDiagramBuilderTest, TheBassFieldFollowsTheBassNotesFret)
{
    auto& bass = editor.getBassNoteEditor();
    EXPECT_FALSE (bass.isVisible());

    const struct { int fret; juce::Point<int> topLeft; } cases[] { { 0, { 5, 55 } }, { 10, { 5, 455 } }, { 3, { 5, 175 } } };
    for (const auto& c : cases)
    {
        auto fingering = state.getFingering();
        fingering.setBassNote ({ "Eb", c.fret });
        state.setFingering (fingering);
        EXPECT_TRUE (bass.isVisible());
        EXPECT_EQ (bass.getBounds(), juce::Rectangle<int> (c.topLeft.x, c.topLeft.y, 40, 40)) << c.fret;
        EXPECT_EQ (bass.getText(), "Eb");
    }

    // Typing in it renames the bass note and keeps its fret.
    bass.setText ("D#", true);
    quill::test::pumpMessagesFor (50);
    EXPECT_EQ (state.getFingering().getBassNote(), (MrqFingering::BassNote { "D#", 3 }));

    auto fingering = state.getFingering();
    fingering.removeBassNote();
    state.setFingering (fingering);
    EXPECT_FALSE (bass.isVisible());
}

TEST_F (MrqDiagramBuilderTest, SpotsOutsideTheGridShowNowhereAndSurviveAnEdit)
{
    MrqFingering stored;
    stored.addOrUpdateSpot (1, 12, 2);
    stored.addOrUpdateSpot (5, 3, 1);
    state.setFingering (stored);
    for (const auto& spot : editor.getSpots())
        EXPECT_FALSE (spot->getHasSpot()) << spot->getStringNumber() << "/" << spot->getFretNumber();

    GestureDriver driver (editor);
    driver.click (crossing (3, 2));
    const auto after = state.getFingering();
    EXPECT_TRUE (after.findSpot (1, 12).has_value());
    EXPECT_TRUE (after.findSpot (5, 3).has_value());
    EXPECT_TRUE (after.findSpot (3, 2).has_value());
}

TEST_F (MrqDiagramBuilderTest, TheCardShowsTheNutTheMarkedFretsAndNumberedSpots)
{
    MrqFingering fingering;
    fingering.addOrUpdateSpot (1, 3, 1);
    fingering.setStringMode (4, MrqFingering::Muted);
    state.setFingering (fingering);

    const auto image = quill::test::paintComponent (editor, juce::Colours::transparentBlack);
    quill::test::saveArtifact (image, "mrq-diagram-editor");
    const auto isBlack = [] (juce::Colour c) { return c.getBrightness() < 0.1f && c.getAlpha() == 0xff; };
    const auto isWhite = [] (juce::Colour c) { return c.getBrightness() > 0.95f; };

    // Between the D and G strings: fret lines 2 and 7 are 4 px thick, the others 2.
    for (const auto fret : { 1, 2, 3, 7, 10 })
    {
        const int thick = fret == 2 || fret == 7 ? 4 : 2;
        const int y = 80 + fret * 40;
        EXPECT_EQ (quill::test::countPixels (image, { 110, y - 4, 1, 8 }, isBlack), thick) << fret;
    }
    // The grey nut from x 55 to 185 and y 73 to 81.
    EXPECT_EQ (quill::test::argbAt (image, 120, 77), 0xff666666u);
    EXPECT_EQ (quill::test::argbAt (image, 56, 74), 0xff666666u);
    EXPECT_TRUE (isWhite (juce::Colour (quill::test::argbAt (image, 53, 77))));
    // The spot on the A string at fret 3: black, with a white number inside.
    EXPECT_TRUE (isBlack (juce::Colour (quill::test::argbAt (image, 167, 200))));
    EXPECT_GT (quill::test::countPixels (image, { 172, 190, 16, 20 }, isWhite), 10);
    // The muted C string's "X" in grey above the nut.
    EXPECT_GT (quill::test::countPixelsUnlike (image, { 48, 48, 25, 25 }, juce::Colours::white), 10);
}
} // namespace mrq_diagram_builder_test
} // namespace
} // namespace mrq
