/*
 * Checks how AuMod turns the stored automation tabs into its list of lane configurations, and how
 * that list goes back into the preferences. The tests put tabs straight into the fake tool's
 * preferences tree, call loadPref and look at laneConfigs, or change the list, call savePref and
 * read the tree again. The fixture's mod and the tests share one FakeNoxara, so a tab handle kept
 * from before a save shows what the save wrote. Its preferencesSaves counter tells whether a step
 * caused a save.
 */
#include "products/nox/lanes/AuMod.h"

#include "support/FakeNoxara.h"

#include <gtest/gtest.h>

namespace nox::au
{
namespace
{
namespace au_mod_test
{
namespace
{
using Tab = preferences::AutomationTab;

struct AuModTest : ::testing::Test
{
    // Must stay above mod: members are built in declaration order, and mod is constructed with
    // noxara.
    quill::test::FakeNoxara noxara;
    AuMod mod { noxara };

    preferences::Automation automation() { return noxara.preferences.getOrCreateAutomation(); }

    // An empty label or a void controlId leaves that property unset, while the preset is written
    // even when empty. The returned ValueTree refers to the same node as the preferences, so a
    // caller can watch it change after savePref.
    juce::ValueTree storeTab (int index, const juce::String& label, const juce::var& controlId,
                              const juce::String& preset = "Red")
    {
        auto tab = automation().getOrCreateTab ("automation", index).tree;
        if (label.isNotEmpty())
            tab.setProperty (Tab::tabLabel, label, nullptr);
        if (! controlId.isVoid())
            tab.setProperty (Tab::controlId, controlId, nullptr);
        tab.setProperty (Tab::colorPreset, preset, nullptr);
        return tab;
    }

    std::vector<int> laneIds() const
    {
        std::vector<int> ids;
        for (const auto& c : mod.laneConfigs)
            ids.push_back (c.laneId);
        return ids;
    }
};

// A failed ASSERT here leaves this helper but not the calling test, so the caller goes on with its
// next line.
void expectDefaults (const std::vector<AuMod::AuLaneConfig>& configs)
{
    struct Row
    {
        int laneId;
        const char* label;
        int controlNum;
        const char* preset;
        bool show;
    };
    const Row rows[] = {
        { 1, "MOD", 1, "Red", true },     { 2, "EXP", 11, "Yellow", true }, { 3, "VOL", 7, "Green", true },
        { 4, "PAN", 10, "Blue", true },   { 5, "SUS", 64, "Orange", false }, { 6, "BND", 254, "Violet", false },
    };
    ASSERT_EQ (configs.size(), std::size (rows));
    for (size_t i = 0; i < configs.size(); ++i)
    {
        SCOPED_TRACE (rows[i].label);
        EXPECT_EQ (configs[i].laneId, rows[i].laneId);
        EXPECT_EQ (configs[i].label, rows[i].label);
        EXPECT_EQ (configs[i].controlNum, rows[i].controlNum);
        EXPECT_EQ (configs[i].colorPreset, rows[i].preset);
        EXPECT_EQ (configs[i].show, rows[i].show);
        const auto id = AuMod::getColorPresetId (rows[i].preset);
        // An unknown name gives -1, so this stops before at() is asked for an id that is not
        // there.
        ASSERT_GT (id, 0);
        EXPECT_EQ (configs[i].tabColour, AuMod::getColorPresets().at (id).tabColour);
        EXPECT_EQ (configs[i].curveColour, AuMod::getColorPresets().at (id).curveColour);
    }
}

TEST_F (AuModTest, WithoutAConfiguredTabTheDefaultsLoadAndNothingIsWritten)
{
    mod.loadPref();
    expectDefaults (mod.laneConfigs);

    // This tab exists but has no label text and no controller, so the second load must still fall
    // back to the defaults. Its show value of false must not reach the first lane either.
    auto tab = automation().getOrCreateTab ("automation", 0).tree;
    tab.setProperty (Tab::show, false, nullptr);
    tab.setProperty (Tab::tabLabel, "", nullptr);
    // Copied after the tab was made, so a difference found below can come only from loadPref.
    const auto before = noxara.preferences.tree.createCopy();

    mod.loadPref();
    expectDefaults (mod.laneConfigs);
    EXPECT_TRUE (noxara.preferences.tree.isEquivalentTo (before));
    EXPECT_EQ (noxara.preferences.tree.getChildWithName (preferences::Automation::AUTOMATION)
                   .getChildWithName ("AUTOMATION_MAP").getNumChildren(),
               1);
    EXPECT_EQ (noxara.preferencesSaves, 0);
}

// A lane id is the tab's place among the stored tabs, not its index plus one. Indices 0, 1, 2, 4
// and 6 take places 1 to 5; places 2 (no label) and 4 (no controller) are skipped, so the tab with
// index 6 becomes lane 5, not 7.
TEST_F (AuModTest, LaneIdsFollowTheTabPositionsAndSkippedTabsLeaveGaps)
{
    storeTab (0, "MOD", "1");
    storeTab (1, "", "7");
    storeTab (2, "VOL", "7");
    storeTab (4, "NOC", juce::var()); // no controller: skipped, yet it counts
    storeTab (6, "PAN", "10");

    mod.loadPref();
    EXPECT_EQ (laneIds(), (std::vector<int> { 1, 3, 5 }));
}

TEST_F (AuModTest, StoredControllersAreReadAsTheLanesKeepThem)
{
    struct Case
    {
        const char* stored;
        int loaded;
        const char* savedBack;
    };
    // 300 is 256 + 44, so 44 remains. Text that is no number reads as 0, and the save then writes
    // the value as loaded, not the original text.
    const Case cases[] = {
        { "B", 254, "B" },   // pitch bend
        { "200", 254, "B" }, // 128..253 is no controller: pitch bend
        { "300", 44, "44" }, // the low 8 bits
        { "abc", 0, "0" },
        { "127", 127, "127" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.stored);
        // Drops the previous case's tab, so each case loads exactly one lane.
        noxara.preferences.tree.removeAllChildren (nullptr);
        auto tab = storeTab (0, "CC", c.stored);

        mod.loadPref();
        ASSERT_EQ (mod.laneConfigs.size(), 1u);
        EXPECT_EQ (mod.laneConfigs[0].controlNum, c.loaded);

        mod.savePref();
        EXPECT_EQ (tab[Tab::controlId].toString(), c.savedBack);
    }
}

// Preset names are matched with their case: "red" is not "Red" and gets the greys, as does an
// empty name. The text itself survives the load.
TEST_F (AuModTest, UnknownPresetNamesKeepTheirTextWithGreyColours)
{
    storeTab (0, "MOD", "1", "red");
    storeTab (1, "EXP", "11", "Light Blue");
    storeTab (2, "VOL", "7", "");

    mod.loadPref();
    ASSERT_EQ (mod.laneConfigs.size(), 3u);
    EXPECT_EQ (mod.laneConfigs[0].colorPreset, "red");
    EXPECT_EQ (mod.laneConfigs[0].tabColour, juce::Colour (0xff999999));
    EXPECT_EQ (mod.laneConfigs[0].curveColour, juce::Colour (0xff666666));
    EXPECT_EQ (mod.laneConfigs[1].tabColour, juce::Colour (0xff50c1ea));
    EXPECT_EQ (mod.laneConfigs[1].curveColour, juce::Colour (0xff20a3cc));
    EXPECT_EQ (mod.laneConfigs[2].tabColour, juce::Colour (0xff999999));

    EXPECT_EQ (AuMod::getColorPresetId ("Violet"), 9);
    EXPECT_EQ (AuMod::getColorPresetId ("violet"), -1);
}

TEST_F (AuModTest, OnlyTheFirstTwelveTabsAreRead)
{
    // Stored from the highest index down, so the expected order T0 to T11 cannot come from the
    // order of creation. Tabs 12 and 13 are the two left out.
    for (int i = 13; i >= 0; --i)
        storeTab (i, "T" + juce::String (i), juce::String (i));

    mod.loadPref();
    ASSERT_EQ (mod.laneConfigs.size(), 12u);
    EXPECT_EQ (mod.laneConfigs.front().label, "T0");
    EXPECT_EQ (mod.laneConfigs.back().label, "T11");
    EXPECT_EQ (mod.laneConfigs.back().laneId, 12);
}

TEST_F (AuModTest, ASavedListLoadsBackEqual)
{
    mod.loadDefaultPref();
    // Longer than the three characters the preferences page lets a user type; the list and the
    // file keep it whole.
    mod.laneConfigs[2].label = "VOLUME";
    mod.laneConfigs[3].show = false;
    mod.laneConfigs[4].setColorPreset ("Pink");
    const auto saved = mod.laneConfigs;

    mod.savePref();
    EXPECT_EQ (noxara.preferencesSaves, 1);

    // A second AuMod starts without the edited list, so what it holds after loadPref must come
    // from the preferences.
    AuMod reloaded (noxara);
    reloaded.loadPref();
    ASSERT_EQ (reloaded.laneConfigs.size(), saved.size());
    for (size_t i = 0; i < saved.size(); ++i)
    {
        SCOPED_TRACE (i);
        const auto& a = saved[i];
        const auto& b = reloaded.laneConfigs[i];
        EXPECT_EQ (b.laneId, a.laneId);
        EXPECT_EQ (b.controlNum, a.controlNum);
        EXPECT_EQ (b.label, a.label);
        EXPECT_EQ (b.colorPreset, a.colorPreset);
        EXPECT_EQ (b.show, a.show);
        EXPECT_EQ (b.tabColour, a.tabColour);
        EXPECT_EQ (b.curveColour, a.curveColour);
    }
}

TEST_F (AuModTest, AClearedControllerIsRemovedAndAClearedTabNoLongerCounts)
{
    auto tab = storeTab (0, "MOD", "1");
    storeTab (5, "KEEP", "20");

    // Stands in the list's first place, so the save clears tab 0. The tab with index 5 has no
    // entry in the list and must be left alone.
    AuMod::AuLaneConfig cleared;
    cleared.setColorPreset ("");
    cleared.label = "";
    mod.addLaneConfig (cleared, AuMod::maxLanes);
    mod.savePref();

    EXPECT_FALSE (tab.hasProperty (Tab::controlId));
    EXPECT_TRUE (automation().getTab ("automation", 5).tree.hasProperty (Tab::controlId))
        << "tabs beyond the list stay";

    // With label, controller and preset gone from this tab too, no configured tab remains, and the
    // load must return the defaults although both tabs still exist.
    auto kept = automation().getTab ("automation", 5).tree;
    for (const auto& key : { Tab::tabLabel, Tab::controlId, Tab::colorPreset })
        kept.removeProperty (key, nullptr);
    mod.loadPref();
    expectDefaults (mod.laneConfigs);
}
} // namespace
} // namespace au_mod_test
} // namespace
} // namespace nox::au
