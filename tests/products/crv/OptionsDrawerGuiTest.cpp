/*
 * Drives the options drawer through its own widgets and checks both directions between them and
 * the state tree. A click or a choice in the drop-down must land in the tree, and a write to the
 * tree must move the widget without an echo. Each test seeds the State before it builds the
 * drawer, because building it may already rewrite the stored grid.
 */
#include "products/crv/OptionsDrawer.h"

#include "support/Pixels.h"

#include <gtest/gtest.h>

namespace
{
namespace crv_options_gui_test
{
using crv::OptionsDrawer;
using crv::State;

// Counts the writes of one key of the state tree.
struct KeyWrites : juce::ValueTree::Listener
{
    // JUCE ties a listener to the ValueTree object it was added to, so it is added to the member,
    // which shares its data with the tree passed in and lives as long as the recording.
    KeyWrites (juce::ValueTree t, juce::Identifier k) : tree (t), key (k) { tree.addListener (this); }
    ~KeyWrites() override { tree.removeListener (this); }
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& changed) override
    {
        // JUCE makes no callback when a property is set to the value it already holds, so values
        // has one entry per real change, in order.
        if (changed == key)
            values.add (tree[key].toString());
    }
    juce::ValueTree tree;
    juce::Identifier key;
    juce::StringArray values;
};

TEST (CrvOptionsDrawer, AutomationButtonIsLitWhileTheKeyIsAbsentAndAClickStoresFalse)
{
    State state;
    OptionsDrawer drawer (state);
    drawer.setSize (180, 200);
    auto& button = drawer.getAutomationButton();
    EXPECT_TRUE (button.isPressed());
    EXPECT_EQ (button.text, "Include CC Automation");
    EXPECT_EQ (button.getBounds(), juce::Rectangle<int> (20, 50, 140, 30));

    button.mouseDown (quill::test::makeMouseEvent (button, { 5.0f, 5.0f }));
    button.mouseUp (quill::test::makeMouseEvent (button, { 5.0f, 5.0f }));
    // This check has to come first: an absent property also converts to false, so the next line
    // alone would pass if the click had stored nothing.
    ASSERT_TRUE (state.getTree().hasProperty (State::includeAutomation));
    EXPECT_FALSE ((bool) state.getTree()[State::includeAutomation]);
    EXPECT_FALSE (button.isPressed());

    state.setIncludeAutomation (true); // from elsewhere: the button follows
    EXPECT_TRUE (button.isPressed());

    const auto image = quill::test::paintComponent (drawer);
    quill::test::saveArtifact (image, "crv-options-drawer");
}

TEST (CrvOptionsDrawer, GridIsRewrittenWithoutTupletsOrUnlistedValuesOncePerChoice)
{
    struct Case
    {
        const char* stored;
        const char* selectedId;
        const char* after;
    };
    // The ids are grid steps in ticks, 128 for an eighth. "Eighth@3:2" loses its tuplet, and
    // "SixtyFourth", which the drop-down does not list, becomes "Sixteenth".
    const Case cases[] {
        { "Eighth@3:2", "128", "Eighth" },
        { "SixtyFourth", "64", "Sixteenth" },
        { "off:Quarter", "off", "off:Quarter" },
        { "Whole", "1024", "Whole" },
        { "ThirtySecond", "32", "ThirtySecond" },
    };
    for (const auto& c : cases)
    {
        State state;
        state.getTree().setProperty (State::snapSettings, c.stored, nullptr);
        OptionsDrawer drawer (state);
        EXPECT_EQ (state.getSnapSettingsText(), c.after) << c.stored;
        EXPECT_EQ (drawer.getSnapWidget().getCombo().getSelectedId(), c.selectedId) << c.stored;
    }
}

TEST (CrvOptionsDrawer, ChoosingValuesWritesTheStateOnceAndOffKeepsTheLastGrid)
{
    State state;
    state.getTree().setProperty (State::snapSettings, "off:Quarter", nullptr);
    OptionsDrawer drawer (state);
    auto& combo = drawer.getSnapWidget().getCombo();
    ASSERT_NE (combo.getSelectedOption(), nullptr);
    EXPECT_EQ (combo.getSelectedOption()->getText(), "Off");

    // Attached after the drawer is built, so that only the writes made by the choices below are
    // recorded.
    KeyWrites writes (state.getTree(), State::snapSettings);
    combo.setSelectedId ("128"); // as a click on "1/8" does
    EXPECT_EQ (writes.values, juce::StringArray ("Eighth"));
    // Off keeps the grid chosen last, the eighth, and not the quarter stored at the start.
    combo.setSelectedId ("off");
    EXPECT_EQ (writes.values, juce::StringArray ("Eighth", "off:Eighth"));

    // A change from elsewhere moves the drop-down without writing back.
    state.getTree().setProperty (State::snapSettings, "Half", nullptr);
    EXPECT_EQ (combo.getSelectedId(), "512");
    EXPECT_EQ (writes.values, juce::StringArray ("Eighth", "off:Eighth", "Half"));
}
} // namespace crv_options_gui_test
} // namespace
