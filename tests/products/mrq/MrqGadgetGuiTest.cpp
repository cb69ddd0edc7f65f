/*
 * Drives the diagram window with simulated clicks, keys and paints, and compares what it shows
 * with what the state and library hold. The fixture owns both stores and builds the window on
 * first request, so a test can fill them beforehand or change them underneath an open window.
 * Removal questions are answered by an interceptor instead of a real dialog. Answers, key presses
 * and focus changes arrive through the message loop, so tests pump messages before they check the
 * outcome.
 */
#include "engine/product/ProductMgr.h"
#include "engine/product/ProductRegistry.h"
#include "engine/platform/DialogService.h"
#include "products/mrq/MrqGadget.h"
#include "products/mrq/MrqProduct.h"
#include "support/FakeActionSender.h"
#include "support/GestureDriver.h"
#include "support/Pixels.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace mrq
{
namespace
{
namespace mrq_gadget_test
{
using platform::DialogService;
using quill::test::GestureDriver;
using Item = MrqLibraryState::ItemList::Item;

Item makeItem (const juce::String& name, const MrqFingering& fingering = {})
{
    Item item;
    item.setStoreName (name);
    item.setFingering (fingering);
    return item;
}

// Reads the whole stored list, whatever the filter letter is. Compared with shownNames, this tells
// an entry that is hidden from one that is gone.
juce::StringArray storedNames (MrqLibraryState library)
{
    juce::StringArray names;
    const auto list = library.getOrCreateItemList();
    for (int i = 0; i < list.size(); ++i)
        names.add (list.getItem (i).getStoreName());
    return names;
}

// Goes by the entry widgets, so the names come after filtering and in display order.
juce::StringArray shownNames (MrqGadget& gadget)
{
    juce::StringArray names;
    for (const auto& widget : gadget.getLibraryWidget().getItemWidgets())
        names.add (widget->getItem().getStoreName());
    return names;
}

struct MrqGadgetTest : ::testing::Test
{
    // The interceptor is shared by the whole process and captures this fixture. Left in place, it
    // would write into a destroyed question list when a later test asks something.
    ~MrqGadgetTest() override { DialogService::setInterceptorForTesting ({}); }

    MrqGadget& gadget()
    {
        // Built on the first call and not in the constructor, so what a test stores before that
        // call is what the new window starts from.
        if (window == nullptr)
            window = std::make_unique<MrqGadget> (state, library);
        return *window;
    }

    // Answers every question with the answer and records its text.
    void answerQuestions (DialogService::Answer answer)
    {
        // Each call replaces the earlier interceptor, so a test can change its answer midway. The
        // answer is captured by value because the question comes after this function has returned.
        DialogService::setInterceptorForTesting ([this, answer] (const DialogService::Request& request) {
            questions.add (request.message);
            return answer;
        });
    }

    MrqState state;
    MrqLibraryState library;
    // Declared after state and library, so it is destroyed before them.
    std::unique_ptr<MrqGadget> window;
    juce::StringArray questions;
};

TEST_F (MrqGadgetTest, UniqueNamesCountOnFromTheHighestNumberUsed)
{
    // A trailing number in brackets is split off, and the highest number stored for the same base
    // name is raised by one; a plain name counts as 0. With "Am (5)" stored, "Am (3)" becomes "Am
    // (6)". If nothing stored shares the base name, the bare name comes back, so "Am (3)" on an
    // empty list gives "Am". Brackets without digits are not a number: "Am (x)" is a different
    // name.
    const struct { std::vector<const char*> stored; const char* name; const char* expected; } cases[] {
        { {}, "Am", "Am" },
        { { "Am" }, "Am", "Am (1)" },
        { { "Am", "Am (1)" }, "Am", "Am (2)" },
        { { "Am", "Am (5)" }, "Am", "Am (6)" },
        { { "Am (5)" }, "Am (3)", "Am (6)" },
        { {}, "Am (3)", "Am" },
        { {}, "", "" },
        { { "" }, "", " (1)" },
        { { "Am (x)" }, "Am", "Am" },
        { { "Am", "Am ()" }, "Am", "Am (1)" },
        // Twenty digits: counted in 64 bits without wrapping into a negative or small number.
        { { "Am", "Am (99999999999999999999)" }, "Am", "Am (9223372036854775807)" },
        { { "Am (99999999999)" }, "Am", "Am (100000000000)" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name + juce::String (" after ") + juce::String (c.stored.size()));
        MrqLibraryState fresh;
        for (const auto* name : c.stored)
            fresh.getOrCreateItemList().addItem (makeItem (name));
        // The fixture's own window is tied to the shared library, so each row gets a window on its
        // own fresh one.
        MrqGadget onFresh (state, fresh);
        EXPECT_EQ (onFresh.utilsCreateUniqueName (c.name), c.expected);
    }
}

TEST_F (MrqGadgetTest, AddingStoresTheDiagramAndShowsItsLetter)
{
    // The rows build on each other: the library is kept between them, which is why the second "Am"
    // is stored as "Am (1)". A name that does not start with a capital note letter clears the
    // filter.
    const struct { const char* chord; const char* stored; const char* filter; } cases[] {
        { "Am", "Am", "A" }, { "Am", "Am (1)", "A" }, { "Cmaj7", "Cmaj7", "C" }, { "c", "c", "" }, { "7", "7", "" }, { "", "", "" },
    };
    auto& window = gadget();
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.chord);
        // getFingering is edited as a copy, so the change reaches the state only through
        // setFingering.
        auto fingering = state.getFingering();
        fingering.setChordName (c.chord);
        fingering.addOrUpdateSpot (1, 2, 1);
        state.setFingering (fingering);

        window.addToLibrary();
        const auto list = library.getOrCreateItemList();
        const auto added = list.getItem (list.size() - 1);
        EXPECT_EQ (added.getStoreName(), c.stored);
        // Numbering touches the store name alone. The fingering stored as "Am (1)" still has the
        // chord name "Am".
        EXPECT_EQ (added.getFingering(), fingering);
        EXPECT_EQ (library.getFilterLetter(), c.filter);
        // The filter has moved to the new entry's letter or been cleared, so the entry is in view
        // after each addition.
        EXPECT_TRUE (shownNames (window).contains (c.stored));
    }
}

TEST_F (MrqGadgetTest, TabsFilterByLetterAndDimWithoutEntries)
{
    auto& window = gadget();
    auto& tabs = window.getLibraryWidget().getTabBar().getTabs();
    ASSERT_EQ (tabs.size(), 8u);
    EXPECT_FALSE (tabs[0]->hasItems) << "All is dim on an empty list";
    EXPECT_TRUE (tabs[0]->selected);

    for (const auto* name : { "Am", "C", "Cmaj7", "7th" })
        library.getOrCreateItemList().addItem (makeItem (name));
    library.setFilterLetter ({});
    // "7th" belongs to no letter and can be seen only with an empty filter, the first tab.
    EXPECT_EQ (shownNames (window), juce::StringArray ({ "Am", "C", "Cmaj7", "7th" }));
    EXPECT_TRUE (tabs[0]->hasItems);

    // The driver takes points in the library widget's coordinates, while a tab's bounds are
    // relative to its own parent; the 10 pixels added below make up the difference.
    GestureDriver driver (window.getLibraryWidget());
    // Stacked from the top of the column: C is the second tab.
    const auto tabCentre = [&] (int index) { return tabs[(size_t) index]->getBounds().getCentre().toFloat() + juce::Point<float> (0.0f, 10.0f); };
    driver.click (tabCentre (1));
    EXPECT_EQ (library.getFilterLetter(), "C");
    EXPECT_EQ (shownNames (window), juce::StringArray ({ "C", "Cmaj7" }));
    EXPECT_TRUE (tabs[1]->selected);

    // D has no entries: dim, but it can be chosen and shows an empty list.
    EXPECT_FALSE (tabs[2]->hasItems);
    driver.click (tabCentre (2));
    EXPECT_EQ (library.getFilterLetter(), "D");
    EXPECT_TRUE (shownNames (window).isEmpty());

    // The selected tab wears the overlay colour.
    const auto image = quill::test::paintComponent (window.getLibraryWidget());
    const auto centre = tabs[2]->getBounds().getCentre().translated (0, 10);
    // The patch is 4 by 6 pixels, so a count of 24 means that each pixel has exactly this colour.
    EXPECT_EQ (quill::test::countPixels (image, { centre.x - 8, centre.y - 3, 4, 6 },
                                         [] (juce::Colour c) { return c == juce::Colour (0xfff7bd77); }),
               24);
}

TEST_F (MrqGadgetTest, RemovingAsksFirstAndTheAnswerMayComeAfterTheWindowIsGone)
{
    for (const auto* name : { "Am", "Ab" })
        library.getOrCreateItemList().addItem (makeItem (name));
    auto& window = gadget();
    // Looked up afresh on each call, because removing an entry also takes its widget away and a
    // kept pointer could dangle.
    const auto entry = [&] (int index) { return window.getLibraryWidget().getItemWidgets()[(size_t) index].get(); };
    ASSERT_EQ (shownNames (window).size(), 2);

    // Painting an entry wires its cross to the removal.
    quill::test::paintComponent (window);
    EXPECT_TRUE (entry (0)->getRemoveButton().isVisible());
    ASSERT_TRUE (entry (0)->getRemoveButton().onClick != nullptr);

    answerQuestions (DialogService::Answer::cancelled);
    entry (0)->getRemoveButton().onClick();
    // The answer is handled in a later message, so without this wait the check that both entries
    // remain would pass before anything had happened.
    quill::test::pumpMessagesFor (50);
    EXPECT_EQ (questions, juce::StringArray ({ "Remove chord 'Am'?" }));
    EXPECT_EQ (storedNames (library), juce::StringArray ({ "Am", "Ab" }));

    answerQuestions (DialogService::Answer::confirmed);
    entry (1)->onRemove();
    quill::test::pumpMessagesFor (50);
    EXPECT_EQ (storedNames (library), juce::StringArray ({ "Am" }));
    EXPECT_EQ (shownNames (window), juce::StringArray ({ "Am" }));

    // The window closes before the answer arrives: the entry still goes.
    entry (0)->onRemove();
    // The local reference hides the member, hence this->. From here on neither that reference nor
    // the entry lambda may be used, since the window is gone. The removal still pending has to
    // work on the library alone.
    this->window.reset();
    quill::test::pumpMessagesFor (50);
    EXPECT_TRUE (storedNames (library).isEmpty());
}

TEST_F (MrqGadgetTest, EscapeKeepsTheNameAndReturnRenamesInPlace)
{
    library.getOrCreateItemList().addItem (makeItem ("Am"));
    auto& window = gadget();
    ASSERT_EQ (library.getFilterLetter(), "");
    library.setFilterLetter ("A");
    GestureDriver driver (window.getLibraryWidget());

    // This pointer is used until the end of the test, which works because renaming does not
    // rebuild the list.
    auto* entry = window.getLibraryWidget().getItemWidgets()[0].get();
    // The entry's bounds are relative to the list inside the viewport, so the viewport's position
    // is added to get a point in the library widget.
    const auto at = entry->getBounds().getCentre().toFloat() + window.getLibraryWidget().getViewport().getPosition().toFloat();

    // A double click opens the field; Escape hides it, and the focus it loses writes nothing.
    driver.click (at);
    driver.click (at);
    ASSERT_TRUE (entry->getEditor().isVisible());
    ASSERT_TRUE (entry->getEditor().hasKeyboardFocus (false));
    // The true makes the field announce the change as typing would, so the test also shows that a
    // change alone does not rename the entry.
    entry->getEditor().setText ("Dm", true);
    driver.key (juce::KeyPress (juce::KeyPress::escapeKey));
    quill::test::pumpMessagesFor (50); // the field tells of keys and focus asynchronously
    EXPECT_FALSE (entry->getEditor().isVisible());
    EXPECT_EQ (storedNames (library), juce::StringArray ({ "Am" }));

    // Return keeps the new name; the entry stays in the "A" list until it is rebuilt.
    driver.click (at);
    driver.click (at);
    ASSERT_TRUE (entry->getEditor().isVisible());
    entry->getEditor().setText ("Dm", true);
    driver.key (juce::KeyPress (juce::KeyPress::returnKey));
    quill::test::pumpMessagesFor (50);
    EXPECT_FALSE (entry->getEditor().isVisible());
    EXPECT_EQ (storedNames (library), juce::StringArray ({ "Dm" }));
    EXPECT_EQ (shownNames (window), juce::StringArray ({ "Dm" }));
    EXPECT_EQ (library.getFilterLetter(), "A");
}

TEST_F (MrqGadgetTest, ANewWindowShowsTheStoredStateAndTheButtonsEditIt)
{
    // Entries and filter are stored before the first call of gadget(), so the window has to pick
    // them up while it is being built.
    library.getOrCreateItemList().addItem (makeItem ("Am"));
    library.getOrCreateItemList().addItem (makeItem ("Cm"));
    library.setFilterLetter ("C");
    auto& window = gadget();
    EXPECT_EQ (window.getWidth(), 420);
    EXPECT_EQ (window.getHeight(), 620);
    EXPECT_TRUE (window.getSizeWidget().getMidButton().isPressed());
    EXPECT_FALSE (window.getSizeWidget().getSmallButton().isPressed());
    EXPECT_FALSE (window.getBassButton().isPressed());
    EXPECT_EQ (shownNames (window), juce::StringArray ({ "Cm" }));

    GestureDriver driver (window);
    // Bounds are relative to the parent, which differs from button to button, so they are
    // converted to window coordinates before clicking.
    const auto centreOf = [&] (juce::Component& c) {
        return window.getLocalArea (c.getParentComponent(), c.getBounds()).getCentre().toFloat();
    };

    // Sizes: the press writes the state's text, and the lit button follows it.
    const struct { GadgetButton* button; const char* text; } sizes[] {
        { &window.getSizeWidget().getSmallButton(), "Small" },
        { &window.getSizeWidget().getMidButton(), "Default" },
        { &window.getSizeWidget().getBigButton(), "Big" },
    };
    for (const auto& s : sizes)
    {
        driver.click (centreOf (*s.button));
        // Reads the raw property and not a getter, to pin down the text that is stored: the middle
        // button writes "Default".
        EXPECT_EQ (state.getTree()[MrqState::diagramSize].toString(), s.text);
        // All three buttons are checked after each press, so one that stays lit next to the new
        // choice is caught too.
        for (const auto& other : sizes)
            EXPECT_EQ (other.button->isPressed(), other.button == s.button) << s.text << " lights " << other.text;
    }

    // The bass of an open A string with spots only on it is the open C string at the nut.
    MrqFingering fingering;
    fingering.setStringMode (1, MrqFingering::Open);
    fingering.addOrUpdateSpot (1, 2, 1);
    fingering.addOrUpdateSpot (1, 4, 3);
    state.setFingering (fingering);
    driver.click (centreOf (window.getBassButton()));
    EXPECT_EQ (state.getFingering().getBassNote(), (MrqFingering::BassNote { "C", 0 }));
    EXPECT_TRUE (window.getBassButton().isPressed());
    EXPECT_TRUE (window.getEditor().getBassNoteEditor().isVisible());
    // The button toggles: with a bass note present, a click removes it and deduces nothing.
    driver.click (centreOf (window.getBassButton()));
    EXPECT_FALSE (state.getFingering().getBassNote().has_value());
    EXPECT_FALSE (window.getBassButton().isPressed());

    // Every string muted: "C" at fret line 4.
    for (int n = 1; n <= 4; ++n)
        fingering.setStringMode (n, MrqFingering::Muted);
    // This local fingering never received a bass note, so the next click adds one. The spots on
    // string 1 are still there but do not count once the string is muted.
    state.setFingering (fingering);
    driver.click (centreOf (window.getBassButton()));
    EXPECT_EQ (state.getFingering().getBassNote(), (MrqFingering::BassNote { "C", 4 }));

    // A library entry replaces the whole diagram, its name and bass note included.
    MrqFingering stored;
    stored.setChordName ("Cm");
    stored.addOrUpdateSpot (3, 3, 2);
    stored.setBassNote ({ "Eb", 3 });
    // The new Item refers to the same stored entry, so the library itself changes. Index 1 in the
    // full list is "Cm", the entry that the "C" filter shows as widget 0.
    Item (library.getOrCreateItemList().getItem (1)).setFingering (stored);
    driver.click (centreOf (*window.getLibraryWidget().getItemWidgets()[0]));
    EXPECT_EQ (state.getFingering(), stored);
    EXPECT_TRUE (window.getBassButton().isPressed());
    EXPECT_EQ (window.getEditor().getChordNameEditor().getText(), "Cm");
}

TEST_F (MrqGadgetTest, TheWindowAsAMusicianSeesIt)
{
    MrqFingering am;
    am.setChordName ("Am");
    am.addOrUpdateSpot (3, 2, 1);
    am.addOrUpdateSpot (2, 2, 2);
    am.addOrUpdateSpot (1, 3, 3);
    am.setStringMode (4, MrqFingering::Muted);
    am.setBassNote ({ "A", 0 });
    state.setFingering (am);
    for (const auto* name : { "Am", "Am (1)", "A7", "Cmaj7" })
        library.getOrCreateItemList().addItem (makeItem (name, am));
    library.setFilterLetter ("A");

    auto& window = gadget();
    const auto image = quill::test::paintComponent (window);
    quill::test::saveArtifact (image, "cello-window");
    EXPECT_EQ (image.getWidth(), 420);
    EXPECT_EQ (image.getHeight(), 620);
    // The card is white where nothing is drawn on it, and the "LIBRARY" label stands in the
    // overlay colour above the library button.
    const auto card = window.getEditor().getBounds();
    EXPECT_EQ (quill::test::argbAt (image, card.getX() + 20, card.getBottom() - 10), 0xffffffffu);
    // Moving the button's bounds up by 30 and making them 30 high gives the strip that ends at the
    // button's top edge. The name hides the fixture's library from here on.
    const auto library = window.getLibraryButton().getBounds().translated (0, -30).withHeight (30);
    // The colour may be off by less than 40, so blended letter edges count as well: red 0xf7 is
    // 247, and anything above 207 passes. The limit on blue keeps white out.
    EXPECT_GT (quill::test::countPixels (image, library, [] (juce::Colour c) {
                   return std::abs (c.getRed() - 0xf7) < 40 && std::abs (c.getGreen() - 0xbd) < 40 && c.getBlue() < 0xb0;
               }),
               20);
}

TEST_F (MrqGadgetTest, InsertDiagramSendsTheRequestEvenWithNothingSelected)
{
    quill::test::FakeActionSender sender;
    ProductRegistry registry;
    ProductMgr mgr { sender, registry };
    auto& tool = *static_cast<MrqProduct*> (mgr.getOrCreateProduct (MrqProduct::productCode));
    tool.processHostMessageStr ("USER_TRIGGER", "");
    ASSERT_NE (tool.getGadget(), nullptr);

    auto& insert = tool.getGadget()->getInsertButton();
    // Only the press is sent, with no release, so the request has to go out on mouse down.
    insert.mouseDown (quill::test::makeMouseEvent (insert, insert.getLocalBounds().getCentre().toFloat()));
    ASSERT_EQ (sender.sent.size(), 1u);
    EXPECT_EQ (sender.sent[0].method, "insertDiagram");
    // This fixture does not shut products down by itself, so the test does it while the sender and
    // registry still exist.
    mgr.shutDownAllProducts();
}
} // namespace mrq_gadget_test
} // namespace
} // namespace mrq
