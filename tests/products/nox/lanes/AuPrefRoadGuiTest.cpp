// The automation preferences page in the real main tool's configuration window: edited with
// the mouse and the keyboard, saved into the tool's preferences file, and read by a tab strip.
#include "engine/product/ProductMgr.h"
#include "engine/product/ProductRegistry.h"
#include "engine/gui/VexaLookAndFeel.h"
#include "products/nox/editor/ConfigWin.h"
#include "products/nox/editor/Noxara.h"
#include "products/nox/lanes/AuMod.h"
#include "products/nox/lanes/AuPref.h"
#include "products/nox/lanes/AuToolbar.h"
#include "support/FakeActionSender.h"
#include "support/GestureDriver.h"
#include "support/Pixels.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace nox
{
namespace
{
namespace au_pref_road_gui_test
{
namespace
{
using quill::test::GestureDriver;
using quill::test::pumpMessagesFor;
using quill::test::pumpMessagesUntil;
using quill::test::readBytes;

juce::File preferencesFile() { return quill::test::getKitRoot().getChildFile ("Preferences/Noxara/nox-preferences.xml"); }

// Places in the window's content: row r (from 0) of the page lies at y 80 + 40 r.
juce::Point<float> toggleOf (int r) { return { 20.0f + 44.0f, 90.0f + 40.0f * (float) r }; }
juce::Point<float> controllerOf (int r) { return { 20.0f + 168.0f, 90.0f + 40.0f * (float) r }; }
juce::Point<float> presetOf (int r) { return { 20.0f + 349.0f, 90.0f + 40.0f * (float) r }; }
juce::Point<float> labelOf (int r) { return { 20.0f + 480.0f, 90.0f + 40.0f * (float) r }; }
const juce::Point<float> saveCentre { 430.0f + 75.0f, 610.0f + 15.0f };
const juce::Point<float> cancelCentre { 360.0f + 30.0f, 610.0f + 15.0f };
const juce::Point<float> loadDefaultsCentre { 30.0f + 55.0f, 560.0f + 15.0f };

// Opens an empty box's list with a click and picks its n-th item (from 1) with the arrow keys
// and Return, as a person at the keyboard would.
void pickNth (GestureDriver& driver, juce::Point<float> box, int n)
{
    driver.click (box);
    ASSERT_TRUE (pumpMessagesUntil ([] { return juce::Component::getCurrentlyModalComponent() != nullptr; }, 2000));
    for (int i = 0; i < n; ++i)
        driver.key (juce::KeyPress (juce::KeyPress::downKey));
    driver.key (juce::KeyPress (juce::KeyPress::returnKey));
    ASSERT_TRUE (pumpMessagesUntil ([] { return juce::Component::getCurrentlyModalComponent() == nullptr; }, 2000));
    pumpMessagesFor (20);
}

struct AuPrefRoadTest : ::testing::Test
{
    void SetUp() override
    {
        // The application's look, so that the saved picture shows what a person sees.
        juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);
        tool = dynamic_cast<Noxara*> (mgr.getOrCreateProduct ("NOX"));
        ASSERT_NE (tool, nullptr);
        tool->getAuMod().loadPref(); // as the tool's first opening does
    }

    void TearDown() override
    {
        mgr.shutDownAllProducts();
        preferencesFile().deleteFile();
        pumpMessagesFor (20);
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    }

    ConfigWin& open()
    {
        tool->onAppMsg (legacy::AppMsg { legacy::AppMsg::openConfiguration });
        return *tool->getConfigWin();
    }

    juce::StringArray listed() const
    {
        juce::StringArray list;
        for (const auto& c : tool->getAuMod().laneConfigs)
            list.add (juce::String (c.laneId) + ":" + c.label + ":" + juce::String (c.controlNum) + ":" + c.colorPreset
                      + (c.show ? "" : ":hidden"));
        return list;
    }

    VexaLookAndFeel lookAndFeel;
    quill::test::FakeActionSender sender;
    ProductRegistry registry;
    ProductMgr mgr { sender, registry };
    Noxara* tool = nullptr;
};

TEST_F (AuPrefRoadTest, ANewTabMadeInTheWindowIsSavedAndShowsInTheStrip)
{
    auto& window = open();
    juce::Component::SafePointer<ConfigWin> safe (&window);
    auto& page = window.getContent().getPreferencesPage();
    auto& row = page.getPanel (6);
    {
        // The driver lends the window's content a window of its own; it is given back before
        // the saved window goes on a later turn of the message loop.
        GestureDriver driver (window.getContent());
        driver.click (toggleOf (6));
        pickNth (driver, controllerOf (6), 76); // pitch bend, then 0, 1, ... 74
        pickNth (driver, presetOf (6), 9);      // Violet
        driver.click (labelOf (6));
        for (const auto c : { 'B', 'R', 'I' })
            driver.key (juce::KeyPress (c, juce::ModifierKeys::shiftModifier, (juce::juce_wchar) c));

        EXPECT_TRUE (row.getShowToggle().getToggleState());
        EXPECT_EQ (row.getControllerBox().getText(), "74 (Bightness)");
        EXPECT_EQ (row.getPresetBox().getText(), "Violet");
        EXPECT_EQ (row.getLabelEditor().getText(), "BRI");
        quill::test::saveArtifact (quill::test::paintComponent (window.getContent()), "automation-preferences-page");

        driver.click (saveCentre);
    }
    EXPECT_EQ (tool->getConfigWin(), nullptr);
    pumpMessagesFor (50);
    EXPECT_EQ (safe, nullptr);

    const auto saved = juce::parseXML (readBytes (preferencesFile()));
    ASSERT_NE (saved, nullptr);
    const auto tree = juce::ValueTree::fromXml (*saved);
    const auto map = tree.getChildWithName ("AUTOMATION").getChildWithProperty ("mapName", "automation");
    EXPECT_EQ (map.getNumChildren(), 12);
    const auto tab = map.getChildWithProperty ("index", 6);
    EXPECT_TRUE ((bool) tab["show"]);
    EXPECT_EQ (tab["controlId"].toString(), "74");
    EXPECT_EQ (tab["tabLabel"].toString(), "BRI");
    EXPECT_EQ (tab["colorPreset"].toString(), "Violet");
    EXPECT_FALSE (map.getChildWithProperty ("index", 7).hasProperty ("controlId"));

    au::AuToolbar strip;
    strip.setSize (400, 20);
    strip.loadTabs (*tool);
    juce::StringArray labels;
    for (const auto& t : strip.getTabs())
        labels.add (t->label);
    EXPECT_EQ (labels.joinIntoString (","), "MOD,EXP,VOL,PAN,BRI");
    ASSERT_EQ (strip.getTabs().size(), 5u);
    EXPECT_EQ (strip.getTabs()[4]->colour.getARGB(), 0xffb95ee7u);
    EXPECT_EQ (strip.getTabs()[4]->laneId, 7);
    EXPECT_EQ (strip.getTabs()[4]->getX(), 180);
}

TEST_F (AuPrefRoadTest, LoadDefaultsThenCancelLeavesTheFileAndTheList)
{
    // A stored configuration unlike the defaults: VOL dropped, SUS shown.
    auto& mod = tool->getAuMod();
    mod.laneConfigs.erase (mod.laneConfigs.begin() + 2);
    mod.laneConfigs[3].show = true;
    mod.savePref();
    mod.loadPref();
    const auto bytes = readBytes (preferencesFile());
    const auto list = listed();
    ASSERT_TRUE (bytes.contains ("tabLabel=\"SUS\""));
    ASSERT_EQ (list.size(), 5);

    auto& window = open();
    auto& page = window.getContent().getPreferencesPage();
    EXPECT_EQ (page.getPanel (2).getLabelEditor().getText(), "PAN");
    {
        GestureDriver driver (window.getContent());
        driver.click (loadDefaultsCentre);
        EXPECT_EQ (page.getPanel (2).getLabelEditor().getText(), "VOL");
        driver.click (cancelCentre);
    }
    pumpMessagesFor (50);
    EXPECT_EQ (tool->getConfigWin(), nullptr);
    EXPECT_EQ (readBytes (preferencesFile()), bytes);
    EXPECT_EQ (listed(), list);
}
} // namespace
} // namespace au_pref_road_gui_test
} // namespace
} // namespace nox
