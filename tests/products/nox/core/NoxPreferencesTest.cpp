/*
 * Checks how automation tab preferences are stored, looked up and brought up to date from older
 * forms. Wrapping a tree in a tab or preferences object is itself an action: a tab turns its
 * config text into separate properties, and preferences move loose maps under the automation node.
 * The loading tests work with real files in the kit's preferences folder, which is emptied around
 * each test. There a legacy text database is imported only when no preferences file exists, and
 * the result is written back only if something was imported.
 */
#include "engine/state/KitPaths.h"
#include "engine/product/Product.h"
#include "products/nox/core/AutomLegacyConverter.h"
#include "products/nox/core/NoxPreferences.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <optional>

namespace nox::preferences
{
namespace
{
namespace nox_preferences_test
{
namespace
{
using Tab = AutomationTab;

const juce::Identifier AUTOMATION_MAP ("AUTOMATION_MAP");
const juce::Identifier mapNameKey ("mapName");

// Keeps a property that is absent apart from one that holds an empty text; plain indexing would
// give an empty string for both.
std::optional<juce::String> propertyOf (const juce::ValueTree& tree, const juce::Identifier& key)
{
    if (! tree.hasProperty (key))
        return std::nullopt;
    return tree[key].toString();
}

juce::ValueTree makeMap (const juce::String& name)
{
    juce::ValueTree map (AUTOMATION_MAP);
    map.setProperty (mapNameKey, name, nullptr);
    return map;
}

juce::ValueTree makeTab (int index)
{
    juce::ValueTree tab (Tab::TAB);
    tab.setProperty (Tab::index, index, nullptr);
    return tab;
}

// A blob and the properties it must leave behind. An empty optional means that the property must
// not exist at all.
struct BlobCase
{
    const char* blob;
    std::optional<juce::String> show; // "1" or "0" as the tree gives a bool back as text
    std::optional<juce::String> controlId;
    std::optional<juce::String> tabLabel;
    std::optional<juce::String> colorPreset;
};

TEST (AutomationTabTest, LegacyBlobsBecomeTheTabsKeys)
{
    // Surrounding braces are dropped, single or double, and quotes protect commas and colons
    // within a value. Keys are trimmed but must match exactly, so a quoted "show" or "Controlid"
    // is ignored. The first of two equal keys wins. Only the exact value false turns show off:
    // "False", and "false" after a space, both give "1".
    const BlobCase cases[] = {
        { R"({show:false,controlId:"7",tabLabel:"VOL"})", "0", "7", "VOL", std::nullopt },
        { R"({{show:true,controlId:B,colorPreset:"Light Blue"}})", "1", "B", std::nullopt, "Light Blue" },
        { R"({"show":false,tabLabel:X})", std::nullopt, std::nullopt, "X", std::nullopt },
        { "tabLabel:first,tabLabel:second,controlId:1", std::nullopt, "1", "first", std::nullopt },
        { "show:False", "1", std::nullopt, std::nullopt, std::nullopt },
        { "show: false", "1", std::nullopt, std::nullopt, std::nullopt },
        { R"(tabLabel:"A,B:C",colorPreset:Red)", std::nullopt, std::nullopt, "A,B:C", "Red" },
        { " tabLabel :PAN", std::nullopt, std::nullopt, "PAN", std::nullopt },
        { ":7,noColon,,volume:3,Controlid:9", std::nullopt, std::nullopt, std::nullopt, std::nullopt },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.blob);
        auto tree = makeTab (2);
        tree.setProperty (Tab::config, c.blob, nullptr);

        // Constructing the tab is what converts the blob, and it works on the shared data, so the
        // results are read from the tree the test already holds.
        const Tab tab (tree);

        EXPECT_FALSE (tree.hasProperty (Tab::config));
        EXPECT_EQ (propertyOf (tree, Tab::show), c.show);
        EXPECT_EQ (propertyOf (tree, Tab::controlId), c.controlId);
        EXPECT_EQ (propertyOf (tree, Tab::tabLabel), c.tabLabel);
        EXPECT_EQ (propertyOf (tree, Tab::colorPreset), c.colorPreset);
        // The index does not come from the blob and must come through the conversion unchanged.
        EXPECT_EQ (static_cast<int> (tree[Tab::index]), 2);
    }
}

TEST (AutomationTabTest, ABlobKeepsTheKeysItDoesNotName)
{
    auto tree = makeTab (0);
    tree.setProperty (Tab::tabLabel, "OLD", nullptr);
    tree.setProperty (Tab::colorPreset, "Blue", nullptr);

    // Importing merges: a key named in the blob overwrites the stored value, here OLD with NEW,
    // and the other properties stay as they are.
    Tab::importLegacyConfigBlob (tree, "tabLabel:NEW");
    EXPECT_EQ (tree[Tab::tabLabel].toString(), "NEW");
    EXPECT_EQ (tree[Tab::colorPreset].toString(), "Blue");

    // An empty blob names no keys, so it must not clear anything either.
    Tab::importLegacyConfigBlob (tree, "");
    EXPECT_EQ (tree[Tab::tabLabel].toString(), "NEW");
}

TEST (AutomationTabTest, OnlyALabelAControllerOrAPresetMakeATabConfigured)
{
    struct Case
    {
        const char* what;
        std::function<void (juce::ValueTree&)> fill;
        bool configured;
    };
    // A tab counts as configured when its label, controller or preset holds a non-empty text. The
    // index and show do not count, and neither does an empty config, which is still removed from
    // the tree.
    const Case cases[] = {
        { "index and show", [] (auto& t) { t.setProperty (Tab::show, true, nullptr); }, false },
        { "empty config", [] (auto& t) { t.setProperty (Tab::config, "", nullptr); }, false },
        { "empty texts",
          [] (auto& t)
          {
              t.setProperty (Tab::tabLabel, "", nullptr);
              t.setProperty (Tab::controlId, "", nullptr);
              t.setProperty (Tab::colorPreset, "", nullptr);
          },
          false },
        { "empty config beside a label",
          [] (auto& t)
          {
              t.setProperty (Tab::config, "", nullptr);
              t.setProperty (Tab::tabLabel, "MOD", nullptr);
          },
          true },
        { "a preset", [] (auto& t) { t.setProperty (Tab::colorPreset, "Red", nullptr); }, true },
        { "a controller", [] (auto& t) { t.setProperty (Tab::controlId, "B", nullptr); }, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto tree = makeTab (0);
        c.fill (tree);
        const Tab tab (tree);
        EXPECT_EQ (tab.isConfigured(), c.configured);
        EXPECT_FALSE (tree.hasProperty (Tab::config));
    }

    // A default-constructed tab can be asked as well and answers false.
    EXPECT_FALSE (Tab().isConfigured());
}

TEST (AutomationTest, LookupsCreateOnlyWhenAskedTo)
{
    Automation automation { juce::ValueTree (Automation::AUTOMATION) };

    // Neither getTab nor hasAutomationMap may add nodes, which the child count after them
    // confirms.
    EXPECT_FALSE (automation.getTab ("automation", 0).isValid());
    EXPECT_FALSE (automation.hasAutomationMap ("automation"));
    EXPECT_EQ (automation.tree.getNumChildren(), 0);

    auto created = automation.getOrCreateTab ("automation", 3);
    ASSERT_TRUE (created.isValid());
    EXPECT_EQ (static_cast<int> (created.tree[Tab::index]), 3);
    EXPECT_EQ (automation.getAutomationMap ("automation")[mapNameKey].toString(), "automation");
    // Comparing ValueTrees with == asks whether both refer to the same node, so this proves that
    // the second call found the existing tab and did not make an equal one.
    EXPECT_EQ (automation.getOrCreateTab ("automation", 3).tree, created.tree);
    EXPECT_FALSE (automation.getTab ("automation", 0).isValid());
    EXPECT_FALSE (automation.getTab ("Automation", 3).isValid()) << "map names are case-sensitive";

    // hasAutomationMap asks for more than the map's existence: the map is already there, but the
    // answer stays false until one of its tabs is configured. Setting the label below is what
    // changes it.
    created.tree.setProperty (Tab::show, false, nullptr);
    EXPECT_FALSE (automation.hasAutomationMap ("automation")) << "index and show alone configure nothing";

    created.tree.setProperty (Tab::tabLabel, "VOL", nullptr);
    EXPECT_TRUE (automation.hasAutomationMap ("automation"));
    EXPECT_FALSE (automation.hasAutomationMap ("other"));
}

TEST (NoxPreferencesTest, MapsOfTheOlderLayoutMoveUnderAutomation)
{
    juce::ValueTree root (NoxPreferences::NOX_PREFERENCES);
    juce::ValueTree existing (Automation::AUTOMATION);
    // An automation node with a map of its own is already present, so the loose maps have to join
    // it and not replace it.
    existing.appendChild (makeMap ("kept"), nullptr);
    root.appendChild (existing, nullptr);
    root.appendChild (makeMap ("automation"), nullptr);
    // A child of another kind stands between the two maps. It must stay where it is, and removing
    // the maps around it must not make the move skip one.
    root.appendChild (juce::ValueTree ("OTHER"), nullptr);
    auto second = makeMap ("second");
    second.appendChild (makeTab (0), nullptr);
    root.appendChild (second, nullptr);

    // The move happens in the constructor, on the shared root, so no load call is needed.
    NoxPreferences preferences (root);

    EXPECT_FALSE (root.getChildWithName (AUTOMATION_MAP).isValid());
    EXPECT_TRUE (root.getChildWithName ("OTHER").isValid());
    auto automation = preferences.getOrCreateAutomation();
    // Same node as before, with three maps: the one it had and the two that were moved in.
    EXPECT_EQ (automation.tree, existing);
    EXPECT_EQ (automation.tree.getNumChildren(), 3);
    for (const auto* name : { "kept", "automation", "second" })
        EXPECT_TRUE (automation.getAutomationMap (name).isValid()) << name;
    // The tab inside the moved map came along with it.
    EXPECT_TRUE (automation.getTab ("second", 0).isValid());
}

// A tool named as the main tool, so its preferences folder is the main tool's.
class PreferencesTool : public Product
{
public:
    juce::String getCode() const override { return "NOX"; }
    juce::String getInternalName() const override { return "Noxara"; }
    juce::String getDisplayName() const override { return "Noxara"; }
};

struct PreferencesLoadingTest : ::testing::Test
{
    PreferencesTool tool;

    static juce::File preferencesFolder() { return KitPaths::getKitRoot().getChildFile ("Preferences"); }
    juce::File preferencesFile() { return tool.getPreferencesDir().getChildFile (NoxPreferences::fileName); }

    static void writeLegacyDatabase (const juce::String& text)
    {
        // The legacy database lies directly in the preferences folder, so deleting that folder
        // also removes it.
        const auto file = preferencesFolder().getChildFile ("automation.txt");
        file.getParentDirectory().createDirectory();
        // A failed ASSERT returns only from this helper; the calling test records the failure and
        // carries on.
        ASSERT_TRUE (file.replaceWithText (text));
    }

    // Every call begins with an empty tree, so whatever the result holds came from the files or
    // from the import.
    NoxPreferences load()
    {
        NoxPreferences preferences { juce::ValueTree (NoxPreferences::NOX_PREFERENCES) };
        preferences.loadFromFile (tool);
        return preferences;
    }

    // Clearing before the test guards against files left by an interrupted run, clearing
    // afterwards against this test's own. A leftover database would be imported by a test that
    // expects to find nothing.
    void SetUp() override { preferencesFolder().deleteRecursively(); }
    void TearDown() override { preferencesFolder().deleteRecursively(); }
};

TEST_F (PreferencesLoadingTest, AFirstRunImportsTheLegacyTabsAndWritesTheFileAtOnce)
{
    // Only tab0 and tab3 are to be imported: tab1 has no value, and tab8 lies beyond the tabs that
    // are read. The lines end in carriage return and line feed, which must not end up in the
    // values.
    writeLegacyDatabase ("[tabs]\r\n"
                         "tab0={show:false,controlId:\"7\",tabLabel:\"VOL\"}\r\n"
                         "tab1=\r\n"
                         "tab3={show:true,controlId:B,tabLabel:BND,colorPreset:Violet}\r\n"
                         "tab8={tabLabel:NINTH}\r\n");

    // The returned preferences are dropped on purpose, since the test is about what was written to
    // the file.
    load();

    ASSERT_TRUE (preferencesFile().existsAsFile());
    const auto xml = juce::parseXML (preferencesFile());
    ASSERT_NE (xml, nullptr);
    NoxPreferences stored (juce::ValueTree::fromXml (*xml));
    const auto map = stored.getOrCreateAutomation().getAutomationMap ("automation");
    // Each imported tab keeps the index from its key, so the second child has index 3 and not 1.
    ASSERT_EQ (map.getNumChildren(), 2);
    EXPECT_EQ (static_cast<int> (map.getChild (0)[Tab::index]), 0);
    EXPECT_EQ (static_cast<int> (map.getChild (1)[Tab::index]), 3);
    EXPECT_EQ (map.getChild (0)[Tab::tabLabel].toString(), "VOL");
    EXPECT_FALSE (static_cast<bool> (map.getChild (0)[Tab::show]));
    EXPECT_EQ (map.getChild (1)[Tab::controlId].toString(), "B");
}

TEST_F (PreferencesLoadingTest, AnExistingFileKeepsTheLegacyDatabaseUnread)
{
    writeLegacyDatabase ("[tabs]\ntab0={tabLabel:VOL,controlId:7}\n");
    // The stored file holds no tabs at all, yet its mere existence is enough to keep the database
    // from being imported.
    tool.storePreferencesFile (juce::ValueTree (NoxPreferences::NOX_PREFERENCES), NoxPreferences::fileName);
    const auto before = quill::test::readBytes (preferencesFile());

    auto preferences = load();

    EXPECT_FALSE (preferences.getOrCreateAutomation().getTab ("automation", 0).isValid());
    // Comparing the bytes shows that loading did not change the contents of the existing file.
    EXPECT_EQ (quill::test::readBytes (preferencesFile()), before);
}

TEST_F (PreferencesLoadingTest, NothingToImportWritesNoFile)
{
    load();
    EXPECT_FALSE (preferencesFile().exists());

    // The only filled tab stands in another section and does not count, and tab0 in the right
    // section is empty. With nothing imported, no file may appear, because its existence would
    // block a later import.
    writeLegacyDatabase ("[tabs]\ntab0=\n[other]\ntab1={tabLabel:VOL}\n");
    load();
    EXPECT_FALSE (preferencesFile().exists());
}

TEST_F (PreferencesLoadingTest, AStoredFileOfTheOlderLayoutIsNormalisedOnLoading)
{
    // Two conversions are needed at once: the map lies directly under the root, and its tab still
    // keeps its settings in a config text.
    juce::ValueTree root (NoxPreferences::NOX_PREFERENCES);
    auto map = makeMap ("automation");
    auto tab = makeTab (1);
    tab.setProperty (Tab::config, "tabLabel:EXP,controlId:11", nullptr);
    map.appendChild (tab, nullptr);
    root.appendChild (map, nullptr);
    tool.storePreferencesFile (root, NoxPreferences::fileName);

    auto preferences = load();

    // The tree is checked after loading, so the content read from the file must go through the
    // same move as a tree given to the constructor.
    EXPECT_FALSE (preferences.tree.getChildWithName (AUTOMATION_MAP).isValid());
    const auto loaded = preferences.getOrCreateAutomation().getTab ("automation", 1);
    ASSERT_TRUE (loaded.isValid());
    EXPECT_EQ (loaded.tree[Tab::tabLabel].toString(), "EXP");
    EXPECT_EQ (loaded.tree[Tab::controlId].toString(), "11");
}
} // namespace
} // namespace nox_preferences_test
} // namespace
} // namespace nox::preferences
