/*
 * Checks the options drawer by itself, without the window around it. The drawer and the test share
 * one state tree: clicks on the drawer's buttons write properties into it, and writes made from
 * outside must relight the buttons at once. An absent or unknown value shows as its default
 * without being written. The last test samples pixels of the painted beam buttons.
 */
#include "products/qwl/QwlGadgetDrawer.h"
#include "support/GadgetButtonClick.h"
#include "support/Pixels.h"

#include <gtest/gtest.h>

namespace qwl
{
namespace
{
namespace qwl_gadget_drawer_gui_test
{
// The state is declared before the drawer, which is built on it and must be destroyed first.
struct QwlGadgetDrawerGuiTest : ::testing::Test
{
    // A JUCE component starts at zero size; setting one makes the drawer lay out its children,
    // which the bounds checks below depend on.
    QwlGadgetDrawerGuiTest() { drawer.setSize (200, 300); }

    // The lit buttons: the five toggles by text, then the beams and the line type by name.
    juce::StringArray lit()
    {
        // Names are gathered in a fixed order, so comparing the list also proves that exactly one
        // beam count and one line type are lit.
        juce::StringArray names;
        for (size_t i = 0; i < QwlGadgetDrawer::toggles.size(); ++i)
            if (drawer.getToggle (i).isPressed())
                names.add (QwlGadgetDrawer::toggles[i].text);
        // The button index doubles as the enum value: 0 stands for Beams2 and 3 for Beams5.
        for (int b = 0; b < 4; ++b)
            if (drawer.getBeamsWidget().getButton (b).isPressed())
                names.add (QwlBeams (b).toString());
        for (int t = 0; t < 3; ++t)
            if (drawer.getLineTypeWidget().getButton (t).isPressed())
                names.add (QwlLineType (t).toString());
        return names;
    }

    QwlState state;
    QwlGadgetDrawer drawer { state };
};

TEST_F (QwlGadgetDrawerGuiTest, AnEmptyStateShowsTheDefaults)
{
    EXPECT_EQ (lit(), juce::StringArray ({ "Slur", "Write Playback", "Add Beams", "Beams4", "Straight" }));
    EXPECT_EQ (state.getTree().getNumProperties(), 0) << "showing writes nothing";

    EXPECT_EQ (drawer.getBeamsWidget().getBounds(), juce::Rectangle<int> (15, 35, 100, 30));
    EXPECT_EQ (drawer.getLineTypeWidget().getBounds(), juce::Rectangle<int> (15, 165, 100, 30));
    EXPECT_EQ (drawer.getToggle (2).getBounds(), juce::Rectangle<int> (15, 230, 100, 30));
    // These bounds are relative to the widget. Four buttons share 100 pixels at 25 each, so the
    // fourth starts at 75.
    EXPECT_EQ (drawer.getBeamsWidget().getButton (3).getBounds(), juce::Rectangle<int> (75, 0, 25, 30));
    // Three buttons get 33 whole pixels each, so the third starts at 66 and the last pixel of the
    // 100 is left over.
    EXPECT_EQ (drawer.getLineTypeWidget().getButton (2).getBounds(), juce::Rectangle<int> (66, 0, 33, 30));
}

// The first press writes the negation of the default; the second writes it back.
TEST_F (QwlGadgetDrawerGuiTest, EachToggleWritesTheNegationOfItsValue)
{
    for (size_t i = 0; i < QwlGadgetDrawer::toggles.size(); ++i)
    {
        const auto& toggle = QwlGadgetDrawer::toggles[i];
        SCOPED_TRACE (toggle.text);
        auto& button = drawer.getToggle (i);
        quill::test::clickGadgetButton (button);
        // An absent property would read as false too, and so pass for the negation of a true
        // default. This check proves that the click really wrote something.
        ASSERT_TRUE (state.getTree().hasProperty (toggle.key));
        EXPECT_EQ ((bool) state.getTree()[toggle.key], ! toggle.whenAbsent);
        EXPECT_EQ (button.isPressed(), ! toggle.whenAbsent);
        quill::test::clickGadgetButton (button);
        EXPECT_EQ ((bool) state.getTree()[toggle.key], toggle.whenAbsent);
        EXPECT_EQ (button.isPressed(), toggle.whenAbsent);
    }
}

TEST_F (QwlGadgetDrawerGuiTest, ChoicesWriteTheirNameAndLightAlone)
{
    auto& beams2 = drawer.getBeamsWidget().getButton (0);
    quill::test::clickGadgetButton (beams2);
    EXPECT_EQ (state.getTree()[QwlState::beams].toString(), "Beams2");
    EXPECT_EQ (lit(), juce::StringArray ({ "Slur", "Write Playback", "Add Beams", "Beams2", "Straight" }));
    // A choice behaves like a radio button: unlike the toggles, a second press does not switch it
    // off.
    quill::test::clickGadgetButton (beams2);
    EXPECT_EQ (state.getTree()[QwlState::beams].toString(), "Beams2");
    EXPECT_EQ (lit(), juce::StringArray ({ "Slur", "Write Playback", "Add Beams", "Beams2", "Straight" }))
        << "pressing the lit one again changes nothing";

    quill::test::clickGadgetButton (drawer.getLineTypeWidget().getButton (1));
    EXPECT_EQ (state.getTree()[QwlState::lineType].toString(), "Wavy");
    quill::test::clickGadgetButton (drawer.getBeamsWidget().getButton (3));
    EXPECT_EQ (state.getTree()[QwlState::beams].toString(), "Beams5");
    EXPECT_EQ (lit(), juce::StringArray ({ "Slur", "Write Playback", "Add Beams", "Beams5", "Wavy" }));
}

// Whatever writes the tree, through any handle, the drawer shows it at once; texts that name
// nothing read as the defaults.
TEST_F (QwlGadgetDrawerGuiTest, ChangesMadeElsewhereRelightAtOnce)
{
    // Copying a value tree copies the handle and not the data, so writes through this one reach
    // the drawer's state.
    auto other = state.getTree();
    // The rows build on each other and nothing is reset between them: slur, switched off in the
    // first row, stays out of every later list. An unknown name such as Beams9 lights the default
    // again, not the choice made before it.
    const struct
    {
        const juce::Identifier& key;
        juce::var value;
        juce::StringArray lit;
    } changes[] {
        { QwlState::slur, false, { "Write Playback", "Add Beams", "Beams4", "Straight" } },
        { QwlState::writeGlissWord, true, { "Gliss.", "Write Playback", "Add Beams", "Beams4", "Straight" } },
        { QwlState::beams, "Beams3", { "Gliss.", "Write Playback", "Add Beams", "Beams3", "Straight" } },
        { QwlState::beams, "Beams9", { "Gliss.", "Write Playback", "Add Beams", "Beams4", "Straight" } },
        { QwlState::lineType, "Gliss", { "Gliss.", "Write Playback", "Add Beams", "Beams4", "Gliss" } },
        { QwlState::lineType, "Curly", { "Gliss.", "Write Playback", "Add Beams", "Beams4", "Straight" } },
        { QwlState::noSpellKeepNoteHead, "1", { "Gliss.", "Write Playback", "Add Beams", "Keep Head", "Beams4", "Straight" } },
    };
    for (const auto& c : changes)
    {
        other.setProperty (c.key, c.value, nullptr);
        EXPECT_EQ (lit(), c.lit) << c.key.toString() << " = " << c.value.toString();
    }
    other.removeProperty (QwlState::slur, nullptr);
    EXPECT_TRUE (drawer.getToggle (1).isPressed()) << "an absent slur reads true again";
}

TEST_F (QwlGadgetDrawerGuiTest, TheBeamFacesShowTheirBeamCount)
{
    // Beams2 to Beams4: bars 4 high, 6 apart, from y 5; the fourth bar only on Beams4.
    const auto face = [this] (int beams) {
        // Painted over white, so a spot the button leaves clear reads as bright.
        auto& button = drawer.getBeamsWidget().getButton (beams);
        return quill::test::paintComponent (button, juce::Colours::white);
    };
    const auto blackAt = [] (const juce::Image& image, int x, int y) {
        // The small margin above zero accepts pixels that are nearly black.
        return juce::Colour (quill::test::argbAt (image, x, y)).getBrightness() < 0.15f;
    };
    // The beam figure is 10 wide and centred in a 25-pixel button, so it starts at 7 after integer
    // division. Samples at c + 5 fall in its middle.
    const auto c = (25 - 10) / 2;
    const auto two = face (0), four = face (2);
    // The bars' tops lie at y 5, 11, 17 and 23, so the samples at 6, 12, 19 and 25 each fall
    // inside one bar. At 19 the two-beam face must be empty.
    EXPECT_TRUE (blackAt (two, c + 5, 6));
    EXPECT_TRUE (blackAt (two, c + 5, 12));
    EXPECT_FALSE (blackAt (two, c + 5, 19));
    EXPECT_TRUE (blackAt (four, c + 5, 19));
    EXPECT_TRUE (blackAt (four, c + 5, 25));
    // Sampled at the figure's left edge, well below the two beams.
    EXPECT_TRUE (blackAt (two, c, 26)) << "the stem";

    // The whole drawer on the window's red, for a person to look at.
    state.getTree().setProperty (QwlState::lineType, "Wavy", nullptr);
    quill::test::saveArtifact (quill::test::paintComponent (drawer, juce::Colour (0xffea573f)), "harp-drawer");
}
} // namespace qwl_gadget_drawer_gui_test
} // namespace
} // namespace qwl
