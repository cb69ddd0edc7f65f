/*
 * Opens a combo's list with made-up mouse events and checks its place, its picks, its closing and
 * the painted field. A press on the field toggles the list, and a row picks when the button is
 * released over it. A pick closes the list and reports an id that differs from the selected one,
 * but the selection itself waits for setSelectedIdLocally. The list exists only while it is open,
 * so a row has to be fetched again after each opening.
 */
#include "engine/ui/Combo.h"
#include "support/Pixels.h"

#include <gtest/gtest.h>

namespace
{
namespace ui_combo_gui_test
{
namespace
{
using quill::test::makeMouseEvent;
using quill::test::paintComponent;

// A press seen by the desktop's global listeners at a screen position.
juce::MouseEvent pressAtScreen (juce::Component& any, juce::Point<int> screen)
{
    // The event needs a position local to its component, so the screen point is converted first. A
    // null source means screen coordinates.
    return makeMouseEvent (any, any.getLocalPoint (nullptr, screen).toFloat());
}

class UiComboTest : public ::testing::Test
{
protected:
    // The combo has no parent, so its bounds count as screen coordinates: x 300 to 399 and y 200
    // to 219.
    void SetUp() override
    {
        combo = std::make_unique<ui::Combo>();
        combo->setBounds (300, 200, 100, 20);
        for (auto id : { "a", "b", "c", "d", "e", "f", "g" })
            combo->addItem (id, juce::String ("Item ") + id);
        combo->onChange = [this] (juce::String id) { changes.add (id); };
    }

    // This is a press on the field, so it closes a list that is already showing.
    void open() { combo->mouseDown (makeMouseEvent (*combo, { 50, 10 })); }

    // A click on the list's row: press and release over it.
    void clickRow (int index)
    {
        // Needs an open list, as getPopUpMenu() is null otherwise. The release may destroy the
        // row, so nothing touches it afterwards.
        auto& row = combo->getPopUpMenu()->getRow (index);
        row.mouseDown (makeMouseEvent (row, { 5, 5 }));
        row.mouseUp (makeMouseEvent (row, { 5, 5 }));
    }

    std::unique_ptr<ui::Combo> combo;
    juce::StringArray changes;
};

TEST_F (UiComboTest, ListOpensRightBelowTheFieldAndClicksOnTheFieldToggleIt)
{
    open();
    ASSERT_TRUE (combo->isPopUpShowing());
    // The top is 200 + 20 = 220, and seven rows of 20 make the height of 140.
    EXPECT_EQ (combo->getPopUpMenu()->getScreenBounds(), juce::Rectangle<int> (300, 220, 100, 140));
    EXPECT_TRUE (combo->getPopUpMenu()->isAlwaysOnTop());
    // Both bits of the mask must be set; other style bits are left open.
    EXPECT_EQ (combo->getPopUpMenu()->getPeer()->getStyleFlags() & 0x102, 0x102);

    open();
    EXPECT_EQ (combo->getPopUpMenu(), nullptr) << "a second click closes it";
    open();
    EXPECT_TRUE (combo->isPopUpShowing()) << "the next click opens it again";

    ui::Combo empty;
    empty.setBounds (10, 10, 80, 20);
    empty.mouseDown (makeMouseEvent (empty, { 5, 5 }));
    ASSERT_NE (empty.getPopUpMenu(), nullptr);
    EXPECT_LE (empty.getPopUpMenu()->getHeight(), 1) << "0 asked; the window system keeps desktop windows at least 1 high";
}

TEST_F (UiComboTest, PickReportsOnlyAChangeAndLeavesTheShownSelectionToTheOwner)
{
    combo->setSelectedIdLocally ("b");

    open();
    // Row 1 is "b", the id selected above, so the list closes without a report.
    clickRow (1);
    EXPECT_TRUE (changes.isEmpty()) << "the selected id picked again";
    EXPECT_EQ (combo->getPopUpMenu(), nullptr);

    open();
    clickRow (3);
    EXPECT_EQ (changes, juce::StringArray ({ "d" }));
    EXPECT_EQ (combo->getPopUpMenu(), nullptr);
    EXPECT_EQ (combo->getSelectedId(), "b") << "until the owner sets it";
}

TEST_F (UiComboTest, ARowPicksOnItsReleaseSoTheListOutlivesThePress)
{
    open();
    auto& row = combo->getPopUpMenu()->getRow (4);
    row.mouseDown (makeMouseEvent (row, { 5, 5 }));
    EXPECT_TRUE (combo->isPopUpShowing()) << "closing under a held button loses its release";
    EXPECT_TRUE (changes.isEmpty());
    // A row is 20 high, so y 25 is below it. The list stays open and the same row can be pressed
    // again.
    row.mouseUp (makeMouseEvent (row, { 5, 25 }));
    EXPECT_TRUE (combo->isPopUpShowing()) << "released off the row";
    EXPECT_TRUE (changes.isEmpty());
    row.mouseDown (makeMouseEvent (row, { 5, 5 }));
    // Far from the press but still inside the row: where the button is released decides, not how
    // far the mouse moved.
    row.mouseUp (makeMouseEvent (row, { 90, 15 }));
    EXPECT_EQ (changes, juce::StringArray ({ "e" }));
    EXPECT_EQ (combo->getPopUpMenu(), nullptr);
}

TEST_F (UiComboTest, OwnerMayDeleteTheComboFromOnChange)
{
    // The callback is stored in the combo that it destroys, and the row's mouseUp is still running
    // at that moment. Nothing after the callback may use the combo, its list or the row.
    combo->onChange = [this] (juce::String id) {
        changes.add (id);
        combo.reset();
    };
    open();
    clickRow (2);
    EXPECT_EQ (changes, juce::StringArray ({ "c" }));
    EXPECT_EQ (combo, nullptr);
}

TEST_F (UiComboTest, PressElsewhereClosesButNotOnTheFieldOrTheList)
{
    juce::Component elsewhere;
    // Right and bottom edges are exclusive. The field ends before x 400, and the list covers y 220
    // to 359, so y 360 is outside.
    const std::pair<juce::Point<int>, bool> cases[] {
        { { 300, 200 }, true }, // the field's top-left corner
        { { 399, 219 }, true }, { { 350, 300 }, true }, // inside the list
        { { 400, 210 }, false }, // the field's right edge is outside
        { { 350, 360 }, false }, // the list's bottom edge is outside
        { { 10, 10 }, false },
    };
    for (const auto& [where, staysOpen] : cases)
    {
        SCOPED_TRACE (where.toString());
        open();
        // A press on the field must not close the list here, because the field's own mouseDown
        // toggles it and would open it again.
        combo->handleOutsideMouseDown (pressAtScreen (elsewhere, where));
        EXPECT_EQ (combo->isPopUpShowing(), staysOpen);
        // An outside press has already closed the list, and another open() would bring it back.
        // Each case has to start with a closed list.
        if (staysOpen)
            open(); // close it for the next case
    }
    EXPECT_TRUE (changes.isEmpty());
}

TEST_F (UiComboTest, OffValueLookAgainstTheSelectedLook)
{
    const auto offFill = juce::Colour (0xff888888);
    const auto fill = juce::Colour (0xff666666);
    // Counts nearly white pixels in the text area, which leaves out the highlight line at y 2 and
    // the arrow near x 92.
    const auto textPixels = [] (const juce::Image& image) {
        return quill::test::countPixels (image, { 4, 4, 70, 12 }, [] (juce::Colour c) { return c.getBrightness() > 0.9f; });
    };

    // New: no off value and no selection, so it is off.
    auto image = paintComponent (*combo);
    EXPECT_EQ (image.getPixelAt (50, 15), offFill);
    // White at alpha 0x99 (0.6) over 0x88 (136) gives 136 + 0.6 x 119, about 207. The tolerance of
    // 2 allows for rounding.
    EXPECT_NEAR (image.getPixelAt (50, 2).getRed(), offFill.overlaidWith (juce::Colour (0x99ffffff)).getRed(), 2)
        << "highlight line";
    EXPECT_EQ (image.getPixelAt (50, 1), offFill) << "no heavy frame";
    EXPECT_EQ (textPixels (image), 0);

    // Selecting the off value itself keeps the off look, but its text now shows.
    combo->setOffValueId ("a");
    combo->setSelectedIdLocally ("a");
    image = paintComponent (*combo);
    EXPECT_EQ (image.getPixelAt (50, 15), offFill);
    EXPECT_GT (textPixels (image), 10);

    combo->setSelectedIdLocally ("b");
    image = paintComponent (*combo);
    EXPECT_EQ (image.getPixelAt (80, 15), fill);
    EXPECT_EQ (image.getPixelAt (50, 2), fill) << "no highlight line";
    EXPECT_LT (image.getPixelAt (50, 1).getBrightness(), 0.25f) << "heavy frame";
    EXPECT_GT (textPixels (image), 10);
    // The arrow stays white, whatever the text colour.
    combo->setTextColor (juce::Colours::black);
    EXPECT_EQ (paintComponent (*combo).getPixelAt (92, 9), juce::Colours::white);

    combo->setSelectedIdLocally ("zz");
    EXPECT_EQ (textPixels (paintComponent (*combo)), 0) << "an id no item has shows no text";
}

TEST_F (UiComboTest, DuplicateIdsShowTheFirstText)
{
    ui::Combo twins;
    twins.setSize (100, 20);
    // The second item has an empty text, so a lookup that took the last match would paint no
    // bright pixels.
    twins.addItem ("x", "IIIIIIIIIIII");
    twins.addItem ("x", "");
    twins.setOffValueId ("none");
    twins.setSelectedIdLocally ("x");
    const auto image = paintComponent (twins);
    EXPECT_GT (quill::test::countPixels (image, { 4, 4, 70, 12 }, [] (juce::Colour c) { return c.getBrightness() > 0.9f; }), 10);
}
} // namespace
} // namespace ui_combo_gui_test
} // namespace
