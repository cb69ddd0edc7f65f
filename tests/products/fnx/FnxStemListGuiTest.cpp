// The stem list and its rows under the mouse and the keyboard: lamps, the export box, the
// name edited in place, scrolling, and removal through the tool.
#include "products/fnx/FnxStemListView.h"
#include "support/GestureDriver.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace fnx
{
namespace
{
namespace fnx_stem_list_gui_test
{
using Stem = FnxScoreState::Stem;

// Puts the stem list over a score state and sends it mouse and key events in the list's
// coordinates. Tests keep the trees of stems they add, to check what an edit stored. A request to
// remove a stem is recorded in removals and leaves the score as it is.
struct FnxStemListGuiTest : ::testing::Test
{
    juce::ValueTree scoreTree { FnxScoreState::type };
    FnxScoreState scoreState { scoreTree };
    std::vector<int> removals;
    std::unique_ptr<FnxStemListView> list;
    std::unique_ptr<quill::test::GestureDriver> driver;

    juce::ValueTree addStem (const juce::String& name)
    {
        auto stems = scoreState.getOrCreateStemList();
        const Stem stem (stems.generateNextStemId(), name);
        stems.appendStem (stem);
        return stem.getTree();
    }

    // With rows 25 high, 150 shows six of them. The driver is built on the list, so the list is
    // made first and, in TearDown, released last.
    void open (int height = 150)
    {
        list = std::make_unique<FnxStemListView> (scoreState);
        list->setSize (280, height);
        list->onRemoveStem = [this] (int id) { removals.push_back (id); };
        driver = std::make_unique<quill::test::GestureDriver> (*list);
    }

    void TearDown() override
    {
        driver.reset();
        list.reset();
    }

    // A point inside a child of row `row`, in the list's coordinates.
    juce::Point<float> centreOf (juce::Component& c) { return list->getLocalPoint (&c, c.getLocalBounds().getCentre()).toFloat(); }
    // In row coordinates, 12 is about the middle of a row 25 high, and 20 from the left falls on
    // the name, clear of the lamp, the box and the remove button.
    juce::Point<float> nameOf (int row) { return list->getLocalPoint (&list->getStemView (row), juce::Point<int> (20, 12)).toFloat(); }
};
} // namespace fnx_stem_list_gui_test

using fnx_stem_list_gui_test::FnxStemListGuiTest;
using fnx_stem_list_gui_test::Stem;

TEST_F (FnxStemListGuiTest, LampsFollowTheExportStatus)
{
    auto stem = addStem ("Strings");
    open();
    auto& led = list->getStemView (0).getLed();

    struct Case { const char* status; GadgetLed::Status shown; bool blinking; };
    // One lamp goes through the cases in turn, so the changes are tested too: blinking has to
    // start between two yellow states and stop after Processing. Case matters in a status, so
    // "exported" shows dark grey.
    const Case cases[] {
        { nullptr, GadgetLed::Status::darkGrey, false },
        { "Cued", GadgetLed::Status::yellow, false },
        { "Processing", GadgetLed::Status::yellow, true },
        { "Exported", GadgetLed::Status::custom, false },
        { "Processing", GadgetLed::Status::yellow, true },
        { "Failed", GadgetLed::Status::red, false },
        { "Idle", GadgetLed::Status::darkGrey, false },
        { "exported", GadgetLed::Status::darkGrey, false },
    };
    for (const auto& c : cases)
    {
        if (c.status == nullptr)
            stem.removeProperty (Stem::exportStatus, nullptr);
        else
            stem.setProperty (Stem::exportStatus, c.status, nullptr);
        EXPECT_EQ (led.getStatus(), c.shown) << (c.status ? c.status : "absent");
        EXPECT_EQ (led.isBlinking(), c.blinking) << (c.status ? c.status : "absent");
    }
    stem.setProperty (Stem::exportStatus, "Exported", nullptr);
    // The custom status does not tell which colour is shown, so the green is checked too.
    EXPECT_EQ (led.getShownColour(), juce::Colour (0xff00dd37));
}

TEST_F (FnxStemListGuiTest, TheBoxShowsAndWritesWhetherTheStemIsExported)
{
    auto unset = addStem ("A");
    auto off = addStem ("B");
    off.setProperty (Stem::selected, false, nullptr);
    open();
    auto& first = list->getStemView (0).getCheckBox();
    auto& second = list->getStemView (1).getCheckBox();
    EXPECT_EQ (first.getState(), ui::CheckBox::State::checked);
    EXPECT_EQ (second.getState(), ui::CheckBox::State::unchecked);

    driver->click (centreOf (second));
    EXPECT_TRUE ((bool) off[Stem::selected]);
    EXPECT_EQ (second.getState(), ui::CheckBox::State::checked);
    driver->click (centreOf (first));
    // An absent property also converts to false, so without this line the next check would pass on
    // a click that wrote nothing.
    ASSERT_TRUE (unset.hasProperty (Stem::selected));
    EXPECT_FALSE ((bool) unset[Stem::selected]);
    EXPECT_EQ (first.getState(), ui::CheckBox::State::unchecked);
}

TEST_F (FnxStemListGuiTest, NamesAreEditedInPlaceAndStoredAsFileNames)
{
    auto first = addStem ("Winds");
    auto second = addStem ("Brass");
    open();
    auto& row = list->getStemView (0);
    auto& editor = row.getNameEditor();

    // Clicks on the lamp, the box and the remove button open no editor.
    for (auto* c : std::initializer_list<juce::Component*> { &row.getLed(), &row.getCheckBox(), &row.getRemoveButton() })
    {
        driver->click (centreOf (*c));
        EXPECT_FALSE (editor.isVisible());
    }
    removals.clear();

    driver->click (nameOf (0));
    ASSERT_TRUE (editor.isVisible());
    ASSERT_TRUE (editor.hasKeyboardFocus (false));
    EXPECT_EQ (editor.getText(), "Winds");
    editor.setText ("Flutes", false);
    driver->key (juce::KeyPress (juce::KeyPress::escapeKey));
    quill::test::pumpMessagesFor (50); // the field tells of keys and focus asynchronously
    EXPECT_FALSE (editor.isVisible());
    EXPECT_EQ (first[Stem::name].toString(), "Winds");

    // The name becomes a file name of the export: what a file name cannot hold is dropped,
    // and a name with nothing left keeps the old one.
    struct Case { const char* typed; const char* stored; };
    // One stem goes through the cases in turn: "a/b:c" loses the slash and the colon and gives
    // "abc", which the next two leave in place because nothing usable remains of them. "Fl. 1"
    // keeps its dot and inner space.
    const Case cases[] { { "a/b:c", "abc" }, { "/:\\", "abc" }, { "  ", "abc" }, { "Fl. 1", "Fl. 1" } };
    for (const auto& c : cases)
    {
        driver->click (nameOf (0));
        ASSERT_TRUE (editor.isVisible());
        editor.setText (c.typed, false);
        driver->click (nameOf (1)); // a click elsewhere: the other row's editor takes the focus
        quill::test::pumpMessagesFor (50);
        EXPECT_FALSE (editor.isVisible()) << c.typed;
        EXPECT_EQ (first[Stem::name].toString(), c.stored) << c.typed;
        // Closes the editor that the click opened in the other row, so the next round starts with
        // none open.
        driver->key (juce::KeyPress (juce::KeyPress::escapeKey));
        quill::test::pumpMessagesFor (50);
    }
    EXPECT_EQ (second[Stem::name].toString(), "Brass");

    driver->click (nameOf (1));
    list->getStemView (1).getNameEditor().setText ("Horns|Tpt", false);
    // Return stores the name, as a loss of focus does. The bar is dropped here, whereas
    // stemNameFromShortNameList turns it into an underscore.
    driver->key (juce::KeyPress (juce::KeyPress::returnKey));
    quill::test::pumpMessagesFor (50);
    EXPECT_EQ (second[Stem::name].toString(), "HornsTpt");
    EXPECT_FALSE (list->getStemView (1).getNameEditor().isVisible());
}

TEST_F (FnxStemListGuiTest, ThirtyStemsScrollToTheLastRow)
{
    for (int i = 1; i <= 30; ++i)
        addStem ("Stem " + juce::String (i));
    open (150);
    EXPECT_EQ (list->getNumStemViews(), 30);
    // 30 rows of 25 make 750. With 150 in view the furthest position is 600, where the last row's
    // bottom is at 750 - 600 = 150, the lower edge of the list.
    EXPECT_EQ (list->getScrollMgr().getContentSize(), 750.0f);
    EXPECT_EQ (list->getStemView (0).getBounds(), juce::Rectangle<int> (0, 0, 260, 25));

    // The down arrow, held until the bar stops.
    for (int i = 0; i < 40; ++i)
        driver->click (centreOf (list->getScrollBar().getDownButton()));
    // The 40 clicks get here if they move 15 or more on average, and any surplus must not carry
    // the list past its end.
    EXPECT_EQ (list->getScrollMgr().getScrollPos(), 600.0f);
    EXPECT_EQ (list->getStemView (29).getBottom(), 150);
    EXPECT_EQ (list->getStemView (29).getStem()[Stem::name].toString(), "Stem 30");
}

TEST_F (FnxStemListGuiTest, RemovalAsksTheToolAndWaitsForTheAnswer)
{
    addStem ("A");
    auto b = addStem ("B");
    open();
    driver->click (centreOf (list->getStemView (1).getRemoveButton()));
    // This is the stem's id, not its row index 1: ids start at 1 here, so B has 2.
    EXPECT_EQ (removals, std::vector<int> { 2 });
    EXPECT_EQ (list->getNumStemViews(), 2); // still there until the score answers

    // Taking the stem out of the score directly plays the part of the answer. The list follows the
    // tree, and adding C shows that it still does after a removal.
    scoreState.getOrCreateStemList().removeStem (Stem (b));
    ASSERT_EQ (list->getNumStemViews(), 1);
    EXPECT_EQ (list->getStemView (0).getStem()[Stem::name].toString(), "A");
    addStem ("C");
    EXPECT_EQ (list->getNumStemViews(), 2);
}
} // namespace
} // namespace fnx
