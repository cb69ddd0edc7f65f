// The automation preferences page on the faked main tool: what it shows, what it saves, and
// typing into it through a real window.
#include "engine/state/AppVersion.h"
#include "products/nox/lanes/AuCon.h"
#include "products/nox/lanes/AuPref.h"
#include "support/FakeNoxara.h"
#include "support/GestureDriver.h"
#include "support/Pixels.h"
#include "support/ScoreBuilder.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace nox::au::pref
{
namespace
{
namespace au_pref_gui_test
{
namespace
{
using Tab = preferences::AutomationTab;

struct AuPrefTest : ::testing::Test
{
    void SetUp() override
    {
        // Has to run before loadCurrentValues, which fills the rows from this list.
        noxara.auMod.loadPref(); // nothing stored: the defaults
        // The pixel positions in the layout, painting and typing tests hold for this size.
        page.setSize (600, 790);
        page.loadCurrentValues();
    }

    // Row i as "ticked|controller text|preset text|label".
    juce::String row (int i)
    {
        auto& panel = page.getPanel (i);
        return juce::StringArray { panel.getShowToggle().getToggleState() ? "x" : "-", panel.getControllerBox().getText(),
                                   panel.getPresetBox().getText(), panel.getLabelEditor().getText() }
            .joinIntoString ("|");
    }

    // Looks the tab up without creating it, so a valid result means that a save has written it.
    juce::ValueTree storedTab (int index)
    {
        return noxara.preferences.getOrCreateAutomation().getTab ("automation", index).tree;
    }

    // Keeps the list's order and its duplicates, so two pitch bend lanes give 254 twice.
    std::vector<int> listedControllers() const
    {
        std::vector<int> controllers;
        for (const auto& config : noxara.auMod.laneConfigs)
            controllers.push_back (config.controlNum);
        return controllers;
    }

    // Must be declared before page, which is constructed with it.
    quill::test::FakeNoxara noxara;
    AuPref page { noxara };
};

TEST_F (AuPrefTest, TheDefaultConfigurationFillsTheFirstSixRows)
{
    const char* rows[] = {
        "x|1 (Modulation)|Red|MOD",   "x|11 (Expression)|Yellow|EXP", "x|7 (Volume)|Green|VOL",
        "x|10 (Pan)|Blue|PAN",        "-|64 (Sustain)|Orange|SUS",    "-|B (Pitch Bend)|Violet|BND",
    };
    for (int i = 0; i < AuPref::numTabs; ++i)
    {
        SCOPED_TRACE (i);
        EXPECT_EQ (row (i), i < 6 ? juce::String (rows[i]) : juce::String ("-|||"));
    }
    // Item id 0 means "nothing selected" in a juce::ComboBox, so controller 0 cannot use it.
    // Numbers are shifted up by one and pitch bend takes -1, which keeps an empty row (id 0)
    // distinct from both.
    EXPECT_EQ (page.getPanel (5).getControllerBox().getSelectedId(), -1);
    EXPECT_EQ (page.getPanel (6).getControllerBox().getSelectedId(), 0);
    EXPECT_EQ (page.getPanel (0).getLabelEditor().findColour (juce::TextEditor::textColourId).getARGB(), 0xff333333u);
}

TEST_F (AuPrefTest, TheBoxesListEveryControllerAndPreset)
{
    auto& controllers = page.getPanel (0).getControllerBox();
    // Pitch bend plus the controllers 0 to 127.
    ASSERT_EQ (controllers.getNumItems(), 129);
    EXPECT_EQ (controllers.getItemId (0), -1);
    for (int i = 1; i < 129; ++i)
        ASSERT_EQ (controllers.getItemId (i), i) << "controllers in ascending order, id = number + 1";

    // The first value is the item's index. Pitch bend fills index 0, so index i shows controller i
    // - 1: index 72 shows 71. A controller without a name, such as 3 or 75, shows its bare number.
    const std::pair<int, const char*> texts[] = {
        { 0, "B (Pitch Bend)" }, { 1, "0 (BankSel MSB)" }, { 4, "3" }, { 72, "71 (Timber/Harmonic)" },
        { 75, "74 (Bightness)" }, { 76, "75" }, { 128, "127 (Poly Mode On)" },
    };
    for (const auto& [index, text] : texts)
        EXPECT_EQ (controllers.getItemText (index), text);

    auto& presets = page.getPanel (11).getPresetBox();
    juce::StringArray names;
    for (int i = 0; i < presets.getNumItems(); ++i)
    {
        EXPECT_EQ (presets.getItemId (i), i + 1);
        names.add (presets.getItemText (i));
    }
    EXPECT_EQ (names.joinIntoString (","), "Red,Yellow,Green,Blue,Pink,Brown,Orange,Light Blue,Violet");
}

// The save writes a tab for every row, empty ones included, so a row's position in the file stays
// fixed. The list is shorter: it keeps the six rows that have both a label and a controller.
TEST_F (AuPrefTest, SavingUnchangedWritesTwelveTabsAndListsOnlyTheConfiguredOnes)
{
    page.savePreferences();
    EXPECT_EQ (noxara.preferencesSaves, 1);

    const auto map = noxara.preferences.getOrCreateAutomation().getAutomationMap ("automation");
    EXPECT_EQ (map.getNumChildren(), 12);
    const char* ids[] = { "1", "11", "7", "10", "64", "B" };
    for (int i = 0; i < 12; ++i)
    {
        SCOPED_TRACE (i);
        const auto tab = storedTab (i);
        ASSERT_TRUE (tab.isValid());
        if (i < 6)
        {
            EXPECT_EQ (tab[Tab::controlId].toString(), ids[i]);
            EXPECT_EQ ((bool) tab[Tab::show], i < 4);
            continue;
        }
        // An empty row stores an empty label and preset, but no controlId property at all.
        EXPECT_FALSE ((bool) tab[Tab::show]);
        EXPECT_FALSE (tab.hasProperty (Tab::controlId));
        EXPECT_EQ (tab[Tab::tabLabel].toString(), "");
        EXPECT_EQ (tab[Tab::colorPreset].toString(), "");
    }
    EXPECT_EQ (listedControllers(), std::vector<int> ({ 1, 11, 7, 10, 64, 254 }));
}

// Rows that lack a label or a controller are saved as tabs but must not stay in the list:
// a container built from such a list would hold a lane, and a curve, for controller -1.
TEST_F (AuPrefTest, AfterASaveTheListHoldsWhatTheFileHolds)
{
    struct Case
    {
        const char* what;
        int controllerId; // item id chosen in row 7 (0: none)
        const char* label;
        const char* storedId; // nullptr: no controlId
        std::vector<int> controllers;
    };
    // The chosen item id is one above the stored number: id 75 is saved as "74" and id 1 as "0".
    // Pitch bend is saved as "B" and listed as 254, here a second time next to the default BND
    // lane. The last two cases each lack one half, so the list stays at six.
    const Case cases[] = {
        { "pitch bend", -1, "PB", "B", { 1, 11, 7, 10, 64, 254, 254 } },
        { "controller 0", 1, "C0", "0", { 1, 11, 7, 10, 64, 254, 0 } },
        { "controller 127", 128, "CH", "127", { 1, 11, 7, 10, 64, 254, 127 } },
        { "a controller without a label", 75, "", "74", { 1, 11, 7, 10, 64, 254 } },
        { "a label without a controller", 0, "NOC", nullptr, { 1, 11, 7, 10, 64, 254 } },
    };
    quill::test::ScoreBuilder (noxara.getScore()).bars (1, 4, 4);
    quill::test::ScoreBuilder (noxara.getScore()).staff (2, "Flute");
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Refills the rows from the list the previous case left. Row 7 is then set in full, label,
        // controller and toggle, so nothing of that case carries over into it.
        page.loadCurrentValues();
        auto& panel = page.getPanel (6);
        panel.getControllerBox().setSelectedId (c.controllerId, juce::dontSendNotification);
        panel.getLabelEditor().setText (c.label, false);
        panel.getShowToggle().setToggleState (true, juce::dontSendNotification);
        page.savePreferences();

        if (c.storedId == nullptr)
            EXPECT_FALSE (storedTab (6).hasProperty (Tab::controlId));
        else
            EXPECT_EQ (storedTab (6)[Tab::controlId].toString(), c.storedId);
        EXPECT_EQ (listedControllers(), c.controllers);
        if (c.controllers.size() == 7)
        {
            // All twelve tabs are stored by now, so row 7 is also the seventh tab and its lane id
            // equals its row number.
            EXPECT_EQ (noxara.auMod.laneConfigs.back().laneId, 7);
        }

        AuCon con (Staff (noxara.getScore().getStaff (2)), noxara, LaneContext (noxara.getScore(), CameraState (juce::ValueTree (CameraState::CAMERA_STATE)),
                                                                                     SnapSettings (juce::ValueTree (SnapSettings::SNAP_SETTINGS))));
        // One lane for each listed configuration, hidden ones included: SUS and BND are not shown,
        // yet they count among the six.
        EXPECT_EQ (con.getLanes().size(), c.controllers.size());
        for (const auto& curve : noxara.getScore().getStaff (2).getChildWithName (Staff::CURVELIST))
            EXPECT_NE ((int) curve[Curve::controlNum], -1);
    }
}

TEST_F (AuPrefTest, LoadDefaultsOnlyChangesTheRows)
{
    page.getPanel (0).getLabelEditor().setText ("XYZ", false);
    page.getPanel (8).getLabelEditor().setText ("NEW", false);
    page.getPanel (8).getShowToggle().setToggleState (true, juce::dontSendNotification);
    // Taken after the rows were edited and before the click, so it isolates what the button does
    // to the stored tree.
    const auto before = noxara.preferences.tree.createCopy();

    page.getLoadDefaultsButton().triggerClick();
    // triggerClick only posts a message; without running the message loop the rows would still
    // hold the edits.
    quill::test::pumpMessagesFor (20);
    EXPECT_EQ (row (0), "x|1 (Modulation)|Red|MOD");
    EXPECT_EQ (row (8), "-|||");
    EXPECT_EQ (noxara.preferencesSaves, 0);
    EXPECT_TRUE (noxara.preferences.tree.isEquivalentTo (before));
    EXPECT_EQ (noxara.auMod.laneConfigs.size(), 6u);
}

TEST_F (AuPrefTest, RowsAndControlsSitWhereTheyShould)
{
    page.resized();
    // Rows are 40 pixels apart: row 11 lies at 80 + 11 * 40 = 520.
    EXPECT_EQ (page.getPanel (0).getBounds(), juce::Rectangle<int> (20, 80, 560, 20));
    EXPECT_EQ (page.getPanel (11).getBounds(), juce::Rectangle<int> (20, 520, 560, 20));
    EXPECT_EQ (page.getLoadDefaultsButton().getBounds(), juce::Rectangle<int> (30, 560, 110, 30));
    EXPECT_EQ (page.getLoadDefaultsButton().getButtonText(), "Load Defaults");

    // A taller row centres its controls on 20 pixels.
    auto& panel = page.getPanel (3);
    // The spare height is halved in whole pixels: (31 - 20) / 2 gives y 5.
    panel.setSize (560, 31);
    EXPECT_EQ (panel.getShowToggle().getBounds(), juce::Rectangle<int> (34, 5, 20, 20));
    EXPECT_EQ (panel.getControllerBox().getBounds(), juce::Rectangle<int> (106, 5, 125, 20));
    EXPECT_EQ (panel.getPresetBox().getBounds(), juce::Rectangle<int> (293, 5, 112, 20));
    EXPECT_EQ (panel.getLabelEditor().getBounds(), juce::Rectangle<int> (460, 5, 40, 20));
}

TEST_F (AuPrefTest, ThePagePaintsItsTitleGroupFrameAndRowCaptions)
{
    const auto shot = quill::test::paintComponent (page);
    const juce::Colour back (0xfff0f0f0);
    EXPECT_EQ (quill::test::argbAt (shot, 5, 5), back.getARGB());
    // The group covers x 20 to 579 and y 60 to 599, so its right and bottom lines are found one
    // pixel before 580 and 600.
    EXPECT_EQ (quill::test::argbAt (shot, 20, 300), 0xffdcdcdcu) << "the group's left edge";
    EXPECT_EQ (quill::test::argbAt (shot, 579, 300), 0xffdcdcdcu) << "the group's right edge";
    EXPECT_EQ (quill::test::argbAt (shot, 300, 599), 0xffdcdcdcu) << "the group's bottom edge";
    EXPECT_EQ (quill::test::argbAt (shot, 300, 60), 0xffdcdcdcu) << "the top edge beside the caption";
    EXPECT_EQ (quill::test::argbAt (shot, 159, 60), back.getARGB()) << "the caption's box hides the frame";

    // The text checks set a lower bound on differing pixels, so they do not depend on the exact
    // shapes of the font.
    EXPECT_GT (quill::test::countPixelsUnlike (shot, { 20, 20, 220, 20 }, back), 30) << "the title";
    EXPECT_GT (quill::test::countPixelsUnlike (shot, { 40, 50, 120, 20 }, back), 30) << "the caption";
    // Row 1 at y 80 (the row starts at x 20): its number right of the toggle, "CC#", "Color"
    // and "Label" ending left of their controls.
    for (const int x : { 74, 96, 283, 450 })
        EXPECT_GT (quill::test::countPixelsUnlike (shot, { x, 80, 20, 20 }, back), 5) << x;
    // The strip left of the toggle must stay plain background. It shows that the counts above come
    // from the captions and not from a row painted in another colour.
    EXPECT_EQ (quill::test::countPixelsUnlike (shot, { 22, 80, 10, 20 }, back), 0);
}

TEST_F (AuPrefTest, TheLabelTakesThreeCharactersOfAnyKind)
{
    quill::test::GestureDriver driver (page);
    auto& editor = page.getPanel (6).getLabelEditor();
    // The centre of row 6's label editor: x is 20 + 460 + 20 = 500, y is 80 + 6 * 40 + 10 = 330.
    // Row 7 lies 40 lower.
    driver.click ({ 500.0f, 330.0f });
    // Keys go to the focused component, so without focus the typing below would prove nothing.
    ASSERT_TRUE (editor.hasKeyboardFocus (false));
    for (const auto c : { 'A', 'B', 'C', 'D' })
        driver.key (juce::KeyPress (c, juce::ModifierKeys::shiftModifier, (juce::juce_wchar) c));
    EXPECT_EQ (editor.getText(), "ABC");

    auto& second = page.getPanel (7).getLabelEditor();
    driver.click ({ 500.0f, 370.0f });
    for (const auto c : { '#', '7', ' ', 'x' })
        driver.key (juce::KeyPress (c, {}, (juce::juce_wchar) c));
    // The space counts as one of the three characters, and the fourth key is dropped.
    EXPECT_EQ (second.getText(), "#7 ");

    page.savePreferences();
    // The row has no controller, yet its label is still written to the tab.
    EXPECT_EQ (storedTab (6)[Tab::tabLabel].toString(), "ABC");
}
} // namespace
} // namespace au_pref_gui_test
} // namespace
} // namespace nox::au::pref
