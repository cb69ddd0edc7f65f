// The snap settings widget between its tree and its two drop-downs: what each stored state
// shows, and what each pick, made in the open list as the user makes it, writes.
#include "products/nox/editor/SnapSettingsWidget.h"
#include "support/ComboPick.h"
#include "support/Pixels.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace nox
{
namespace
{
namespace snap_settings_widget_gui_test
{
using quill::test::argbAt;
using quill::test::makeMouseEvent;
using quill::test::paintComponent;
using quill::test::pickInList;

// The ids and texts of the combo's list, in order, as "id=text".
juce::StringArray listOf (ui::Combo& combo)
{
    // The menu object exists only while the list is open, so it is opened first and the rows are
    // copied into strings before the press below closes it.
    combo.showPopUpMenu();
    juce::StringArray rows;
    auto* menu = combo.getPopUpMenu();
    for (int i = 0; i < menu->getNumRows(); ++i)
        rows.add (menu->getRow (i).getItem().id + "=" + menu->getRow (i).getItem().text);
    combo.mouseDown (makeMouseEvent (combo, { 5, 5 })); // closes it again
    return rows;
}

// One action on a finished widget. The first two kinds go through the drop-downs, the two write
// kinds change the tree behind the widget's back. The value is an item id for a pick, and for
// writeEnabled a void value means removing the property.
struct Step
{
    enum Kind { resolution, tuplet, writeEnabled, writeQuantize } kind;
    juce::var value;
};

// A stored state, the steps applied to it, and what must be shown and stored afterwards. The shown
// fields hold item ids, not the texts the user reads.
struct Case
{
    const char* name;
    std::optional<bool> enabled; // none: no such property
    std::optional<juce::String> quantize;
    std::vector<Step> steps;
    const char* shownResolution;
    const char* shownTuplet;
    // None: the property must still be missing, or be missing again, at the end.
    std::optional<bool> enabledAfter;
    std::optional<juce::String> quantizeAfter;
};

// Snapping on or off and the note value are stored apart, so Off changes only the first and the
// old value can come back. From "Quarter@5:4", Off leaves that text and writes false; picking 128
// then writes "Eighth@5:4" and true.
TEST (SnapSettingsWidgetGuiTest, TreeStatesShowAndPicksWrite)
{
    using S = Step;
    // A resolution's id is 1024 divided by its denominator: "Eighth@3:2" shows 1024 / 8 = 128 and,
    // from the part after the @, "3:2". Without an @ the tuplet is "1:1". "SixtyFourth" gives 16,
    // which the list does not offer, yet it stays stored until a pick replaces it.
    const Case cases[] {
        { "no enabled counts as enabled", {}, "Eighth@3:2", {}, "128", "3:2", {}, "Eighth@3:2" },
        { "enabled false shows Off and keeps the tuplet", false, "Quarter@5:4", {}, "off", "5:4", false, "Quarter@5:4" },
        { "an unparseable value reads as sixteenths", true, "Bogus@x", {}, "64", "1:1", true, "Bogus@x" },
        { "an empty value reads as sixteenths", {}, "", {}, "64", "1:1", {}, "" },
        { "sixty-fourths select an id without item", true, "SixtyFourth", {}, "16", "1:1", true, "SixtyFourth" },
        { "picking the shown item writes nothing", {}, "Bogus", { { S::resolution, "64" }, { S::tuplet, "1:1" } },
          "64", "1:1", {}, "Bogus" },
        { "1/4 keeps the tuplet and turns snapping on", false, "Eighth@3:2", { { S::resolution, "256" } },
          "256", "3:2", true, "Quarter@3:2" },
        { "None afterwards drops the tuplet", false, "Eighth@3:2", { { S::resolution, "256" }, { S::tuplet, "1:1" } },
          "256", "1:1", true, "Quarter" },
        { "Off keeps the stored value", true, "Quarter@5:4", { { S::resolution, "off" } }, "off", "5:4", false, "Quarter@5:4" },
        { "Off then 1/8 restores the tuplet", true, "Quarter@5:4", { { S::resolution, "off" }, { S::resolution, "128" } },
          "128", "5:4", true, "Eighth@5:4" },
        { "a tuplet while off leaves snapping off", false, "Half", { { S::tuplet, "7:4" } }, "off", "7:4", false, "Half@7:4" },
        { "a sixty-fourth replaced by a pick", true, "SixtyFourth@9:8", { { S::resolution, "1024" } }, "1024", "9:8", true, "Whole@9:8" },
        { "an outside write of the value", true, "Half", { { S::writeQuantize, "ThirtySecond@9:8" } },
          "32", "9:8", true, "ThirtySecond@9:8" },
        { "an outside write switching snapping off", true, "Half@6:4", { { S::writeEnabled, false } }, "off", "6:4", false, "Half@6:4" },
        { "an outside write removing enabled", false, "Half", { { S::writeEnabled, juce::var() } }, "512", "1:1", {}, "Half" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // A fresh tree for each case, so nothing stored by one case reaches the next.
        SnapSettings settings { juce::ValueTree (SnapSettings::SNAP_SETTINGS) };
        auto& tree = settings.tree;
        // A missing property stays missing instead of being given a default, because how the
        // widget reads its absence is part of the test.
        if (c.enabled.has_value())
            tree.setProperty (SnapSettings::enabled, *c.enabled, nullptr);
        if (c.quantize.has_value())
            tree.setProperty (SnapSettings::quantizeValue, *c.quantize, nullptr);

        // Built after the properties are set, so the cases without steps check what the widget
        // reads at construction. Copies of a ValueTree share their data, so the tree here and the
        // one in the widget are the same.
        SnapSettingsWidget widget (settings);
        widget.setBounds (100, 100, 116, 26);

        // All steps of a case act on the same widget, so a second pick starts from what the first
        // one stored.
        for (const auto& step : c.steps)
            switch (step.kind)
            {
                // A pick that cannot be made fails here, which keeps a missing item from looking
                // like a pick that wrote nothing.
                case Step::resolution: EXPECT_TRUE (pickInList (widget.getComboResolution(), step.value.toString())); break;
                case Step::tuplet: EXPECT_TRUE (pickInList (widget.getComboTuplet(), step.value.toString())); break;
                case Step::writeQuantize: tree.setProperty (SnapSettings::quantizeValue, step.value, nullptr); break;
                case Step::writeEnabled:
                    // Setting a void value would keep the property in the tree, and hasProperty
                    // would still be true; only removal brings back the state without it.
                    if (step.value.isVoid())
                        tree.removeProperty (SnapSettings::enabled, nullptr);
                    else
                        tree.setProperty (SnapSettings::enabled, step.value, nullptr);
                    break;
            }

        // No messages are pumped after a direct tree write, so the drop-downs have to follow the
        // change at once.
        EXPECT_EQ (widget.getComboResolution().getSelectedId(), c.shownResolution);
        EXPECT_EQ (widget.getComboTuplet().getSelectedId(), c.shownTuplet);
        // Presence is compared apart from the value: a missing property counts as enabled, so
        // writing true where there was none would otherwise go unseen.
        EXPECT_EQ (tree.hasProperty (SnapSettings::enabled), c.enabledAfter.has_value());
        if (c.enabledAfter.has_value())
        {
            // The cast below would also turn a number or a text such as "true" into a boolean, so
            // the type is checked first.
            EXPECT_TRUE (tree[SnapSettings::enabled].isBool()) << "written as a boolean";
            EXPECT_EQ (static_cast<bool> (tree[SnapSettings::enabled]), *c.enabledAfter);
        }
        // A missing property reads as an empty string, which matches the fallback.
        EXPECT_EQ (tree[SnapSettings::quantizeValue].toString(), c.quantizeAfter.value_or (""));
        EXPECT_EQ (widget.getComboResolution().getPopUpMenu(), nullptr) << "every pick closes its list";
    }
}

TEST (SnapSettingsWidgetGuiTest, ListsOfferTheResolutionsAndTuplets)
{
    // An empty tree is enough, since the lists are expected in full whatever is stored.
    SnapSettingsWidget widget { SnapSettings (juce::ValueTree (SnapSettings::SNAP_SETTINGS)) };
    widget.setBounds (100, 100, 116, 26);

    EXPECT_EQ (listOf (widget.getComboResolution()),
               juce::StringArray ({ "off=Off", "1024=1", "512=1/2", "256=1/4", "128=1/8", "64=1/16", "32=1/32" }));
    EXPECT_EQ (listOf (widget.getComboTuplet()),
               juce::StringArray ({ "1:1=None", "3:2=Triplet", "5:4=Quintuplet", "6:4=Sextuplet", "7:4=Septuplet", "9:8=Nonuplet" }));
}

// The two directions are not exact inverses: 64 maps to "16", but "16" maps back to 16, the
// fallback for ids that the list does not offer.
TEST (SnapSettingsWidgetGuiTest, ComboIdsAndResolutionsMapBothWays)
{
    // Ids are matched as text, not as numbers: "0256" falls back to 16 although its number would
    // be 256.
    const struct
    {
        const char* id;
        int resolution;
    } fromId[] { { "1024", 1 }, { "512", 2 }, { "256", 4 }, { "128", 8 }, { "64", 16 }, { "32", 32 },
                 { "16", 16 }, { "off", 16 }, { "", 16 }, { "0256", 16 } };
    for (const auto& c : fromId)
        EXPECT_EQ (ComboResolution::resolutionFromComboId (c.id), c.resolution) << c.id;

    // Denominators without an id of their own, 3 and 0 here, give "64", the id of the sixteenth.
    const struct
    {
        int resolution;
        const char* id;
    } toId[] { { 1, "1024" }, { 2, "512" }, { 4, "256" }, { 8, "128" }, { 16, "64" }, { 32, "32" },
               { 64, "16" }, { 3, "64" }, { 0, "64" } };
    for (const auto& c : toId)
        EXPECT_EQ (ComboResolution::comboIdFromResolution (c.resolution), c.id) << c.resolution;
}

// Both halves are 56 pixels with a gap of 4; "Off" and "None" get the same grey as any value.
TEST (SnapSettingsWidgetGuiTest, CombosShareTheWidthAndTheOffChoicesLookLikeTheOthers)
{
    SnapSettings settings { juce::ValueTree (SnapSettings::SNAP_SETTINGS) };
    // With snapping disabled and no stored value, both drop-downs are at their off choice: "off"
    // on the left, "1:1" on the right.
    settings.tree.setProperty (SnapSettings::enabled, false, nullptr);
    SnapSettingsWidget widget (settings);
    widget.setSize (116, 26);

    EXPECT_EQ (widget.getComboResolution().getBounds(), juce::Rectangle<int> (0, 0, 56, 26));
    EXPECT_EQ (widget.getComboTuplet().getBounds(), juce::Rectangle<int> (60, 0, 56, 26));
    // The colours below prove something only while both are off, so the test stops here if they
    // are not.
    ASSERT_TRUE (widget.getComboResolution().isOff());
    ASSERT_TRUE (widget.getComboTuplet().isOff());

    // Below the text, left of the arrow: the field's own fill.
    const auto image = paintComponent (widget);
    // Both points lie 30 pixels into their own field, the second at 60 + 30 = 90.
    EXPECT_EQ (argbAt (image, 30, 22), 0xff666666u);
    EXPECT_EQ (argbAt (image, 90, 22), 0xff666666u);
}
} // namespace snap_settings_widget_gui_test
} // namespace
} // namespace nox
