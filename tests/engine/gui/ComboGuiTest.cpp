/*
 * Exercises a drop-down field and its list by calling the mouse handlers directly with made-up
 * events. Opening puts the menu on the desktop below the field; a click on an option selects it,
 * reports its id through onChange and takes the menu down again. The fixture's callback collects
 * the ids, and the painted look is checked by reading pixels. The last test covers the outlined
 * window class on its own.
 */
#include "engine/gui/Combo.h"
#include "engine/gui/ExpandedWindow.h"
#include "support/Pixels.h"

#include <gtest/gtest.h>

namespace
{
namespace gui_combo_gui_test
{
namespace
{
using quill::test::makeMouseEvent;
using quill::test::paintComponent;

class GuiComboTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        combo = std::make_unique<gui::Combo>();
        combo->setBounds (300, 200, 100, 20);
        // Seven options at 20 pixels each make up the list height of 140 that the first test
        // expects.
        for (auto id : { "a", "b", "c", "d", "e", "f", "g" })
            combo->addOption (id, juce::String ("Option ") + id);
        combo->onChange = [this] (juce::String id) { changes.add (id); };
    }

    // Counts near-white pixels where the field's text goes. The region covers x 4 to 73 and so
    // stays clear of the white arrow that starts at x 80; a result of 0 means that no text is
    // shown.
    int textPixels() { return quill::test::countPixels (paintComponent (*combo), { 4, 4, 70, 12 }, [] (juce::Colour c) { return c.getBrightness() > 0.9f; }); }

    // Held by pointer so that a test can destroy it from inside its own callback.
    std::unique_ptr<gui::Combo> combo;
    juce::StringArray changes;
};

TEST_F (GuiComboTest, ListOpensInsetBelowTheFieldAndStaysUntilAnOptionIsClicked)
{
    combo->mouseDown (makeMouseEvent (*combo, { 5, 5 }));
    auto& menu = combo->getMenu();
    ASSERT_TRUE (menu.isOnDesktop());
    // Inset by 2 from the field: x is 300 + 2, y is 200 + 20 + 2, and the width is 100 - 4.
    EXPECT_EQ (menu.getScreenBounds(), juce::Rectangle<int> (302, 222, 96, 140));
    EXPECT_TRUE (menu.isAlwaysOnTop());
    EXPECT_EQ (combo->getOptions()[3]->getBounds(), juce::Rectangle<int> (0, 60, 96, 20));

    combo->mouseDown (makeMouseEvent (*combo, { 5, 5 }));
    EXPECT_TRUE (menu.isOnDesktop()) << "a second click shows it again, no toggle";
    EXPECT_EQ (menu.getScreenBounds(), juce::Rectangle<int> (302, 222, 96, 140));

    auto& option = *combo->getOptions()[4];
    option.mouseDown (makeMouseEvent (option, { 5, 5 }));
    EXPECT_EQ (changes, juce::StringArray ({ "e" }));
    EXPECT_EQ (combo->getSelectedId(), "e");
    EXPECT_FALSE (menu.isOnDesktop());

    combo->closePopUp(); // not shown: nothing happens
    EXPECT_FALSE (menu.isOnDesktop());

    gui::Combo empty;
    empty.setBounds (0, 0, 80, 20);
    empty.showPopUp();
    EXPECT_LE (empty.getMenu().getHeight(), 1) << "0 asked; the window system keeps desktop windows at least 1 high";
}

TEST_F (GuiComboTest, UnknownIdIsReportedButNotShownAndTheFirstOfTwinsWins)
{
    combo->setSelectedId ("zz");
    EXPECT_EQ (changes, juce::StringArray ({ "zz" }));
    // The callback gets the id as given, but an id that matches no option reads back as empty.
    EXPECT_EQ (combo->getSelectedId(), "");
    EXPECT_EQ (combo->getSelectedOption(), nullptr);
    EXPECT_EQ (textPixels(), 0);

    combo->addOption ("b", "second b");
    combo->setSelectedId ("b");
    ASSERT_NE (combo->getSelectedOption(), nullptr);
    EXPECT_EQ (combo->getSelectedOption()->getText(), "Option b");
    EXPECT_GT (textPixels(), 10);

    combo->setSelectedId ("");
    EXPECT_EQ (combo->getSelectedOption(), nullptr);
    EXPECT_EQ (textPixels(), 0);
}

TEST_F (GuiComboTest, OwnerMayDeleteTheComboFromOnChange)
{
    combo->onChange = [this] (juce::String id) {
        // Must come before the reset, which destroys the combo that holds this callback.
        changes.add (id);
        combo.reset();
    };
    combo->showPopUp();
    // This reference must not be used after the click, as the combo it came from is gone by then.
    auto& option = *combo->getOptions()[1];
    option.mouseDown (makeMouseEvent (option, { 5, 5 }));
    EXPECT_EQ (changes, juce::StringArray ({ "b" }));
    EXPECT_EQ (combo, nullptr);
}

TEST_F (GuiComboTest, FieldArrowAndRows)
{
    combo->setBgColor (juce::Colour (0xff224466));
    const auto field = paintComponent (*combo);
    EXPECT_EQ (field.getPixelAt (50, 10), juce::Colour (0xff224466));
    EXPECT_EQ (field.getPixelAt (85, 8), juce::Colours::white) << "the arrow, between x 80 and 90";
    EXPECT_EQ (field.getPixelAt (75, 8), juce::Colour (0xff224466));
    EXPECT_LT (field.getPixelAt (50, 0).getBrightness(), 0.2f) << "black outline";

    auto& option = *combo->getOptions()[0];
    // The list is not opened here, so the row is given the size it would have there.
    option.setSize (96, 20);
    EXPECT_EQ (paintComponent (option).getPixelAt (90, 10), juce::Colour (0xff666666));
    option.mouseEnter (makeMouseEvent (option, { 5, 5 }));
    EXPECT_EQ (paintComponent (option).getPixelAt (90, 10), juce::Colour (0xffcccccc));
    EXPECT_EQ (paintComponent (option).getPixelAt (1, 10).getAlpha(), 0) << "rows are inset by 2";
}

TEST (ExpandedWindowTest, PinkWithABlackOutline)
{
    gui::ExpandedWindow window;
    window.setSize (40, 30);
    const auto image = paintComponent (window);
    EXPECT_EQ (image.getPixelAt (20, 15), juce::Colour (0xffffc0cb));
    EXPECT_EQ (image.getPixelAt (0, 15), juce::Colours::black);
    // The last pixel of the 40 by 30 window, so the line reaches the right and bottom edges.
    EXPECT_EQ (image.getPixelAt (39, 29), juce::Colours::black);
}
} // namespace
} // namespace gui_combo_gui_test
} // namespace
