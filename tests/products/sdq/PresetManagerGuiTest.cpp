/*
 * Works the preset drawer of the Sandivar tool by clicking its buttons, then checks the
 * preferences, the presets folder and the requests made to the platform services. The fixture's
 * interceptors record message boxes, opened files and chooser requests, and chooserAnswer is what
 * the chooser returns. Tests that load, create or edit switch to Custom first, because those
 * buttons are disabled under the factory preset. The presets folder is a real one on disk, so it
 * is deleted before and after each test. Some effects, such as deleting a closed dialog, come only
 * once messages have been pumped.
 */
#include "engine/product/ProductMgr.h"
#include "engine/product/ProductRegistry.h"
#include "engine/platform/DialogService.h"
#include "engine/platform/FileChooserService.h"
#include "engine/platform/Opener.h"
#include "products/sdq/Sandivar.h"
#include "products/sdq/SdqFactoryPreset.h"
#include "support/FakeActionSender.h"
#include "support/GadgetButtonClick.h"
#include "support/Pixels.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace sdq
{
namespace
{
namespace preset_manager_test
{
using platform::DialogService;
using platform::FileChooserService;

void click (GadgetButton& button)
{
    quill::test::clickGadgetButton (button);
}

// The preset drawer of the tool's own window, with message boxes, the opener and the file
// chooser recorded instead of shown.
struct PresetManagerTest : ::testing::Test
{
    // The manager is built from the sender and the registry, so both are declared before it;
    // destruction runs in reverse and takes the manager first.
    quill::test::FakeActionSender sender;
    ProductRegistry registry;
    ProductMgr mgr { sender, registry };
    juce::StringArray alerts;
    juce::Array<juce::File> opened;
    juce::Array<FileChooserService::Request> chooserRequests;
    // Left empty, this stands for a cancelled chooser.
    juce::File chooserAnswer;

    PresetManagerTest()
    {
        // The interceptors are set before the tool is first created, so its start is recorded too.
        // They capture this fixture and must not outlive it.
        DialogService::setInterceptorForTesting ([this] (const DialogService::Request& r) {
            alerts.add (r.message);
            return DialogService::Answer::confirmed;
        });
        platform::Opener::setInterceptorForTesting ([this] (const juce::File& f) { opened.add (f); });
        FileChooserService::setInterceptorForTesting ([this] (const FileChooserService::Request& r) {
            chooserRequests.add (r);
            return chooserAnswer;
        });
        // A preset left by an interrupted run would make creating the same name again fail.
        presetsFolder().deleteRecursively();
        // presets() dereferences the tool's gadget without a check, so the gadget has to exist
        // once this trigger has been handled.
        tool().processHostMessageStr ("USER_TRIGGER", "");
    }

    ~PresetManagerTest() override
    {
        // The order matters: products shut down and pending messages run while the interceptors
        // still stand, and only then are these removed, as they refer to members of this fixture.
        mgr.shutDownAllProducts();
        quill::test::pumpMessagesFor (100);
        DialogService::setInterceptorForTesting (nullptr);
        platform::Opener::setInterceptorForTesting (nullptr);
        FileChooserService::setInterceptorForTesting (nullptr);
        presetsFolder().deleteRecursively();
    }

    // The cast is unchecked and relies on the product code yielding a Sandivar.
    Sandivar& tool() { return *static_cast<Sandivar*> (mgr.getOrCreateProduct (Sandivar::productCode)); }
    PresetManagerWidget& presets() { return tool().getGadget()->getPresetManager(); }
    // Built anew at each call, so every check reads the preferences as they are at that moment.
    SdqPreferences preferences() { return SdqPreferences (tool().getPreferences()); }
    juce::File presetsFolder() { return quill::test::getKitRoot().getChildFile ("Preferences/Sandivar/Presets"); }

    // A failed ASSERT in a helper such as this one or create() leaves only the helper; the calling
    // test runs on.
    void useCustomPresets()
    {
        click (presets().getCustomButton());
        ASSERT_TRUE (preferences().usesUserPreset());
    }

    // Opens the new-preset dialog, types the name and presses "Create".
    void create (const juce::String& name)
    {
        // After a refused name the dialog is still open and is used again, since a second click on
        // Create would replace it with a new one.
        if (presets().getDialogNew() == nullptr)
            click (presets().getCreateButton());
        auto* dialog = presets().getDialogNew();
        ASSERT_NE (dialog, nullptr);
        dialog->getContent().getNameEditor().setText (name);
        click (dialog->getContent().getCreateButton());
    }
};

TEST_F (PresetManagerTest, AFreshLookUsesTheFactoryPreset)
{
    auto& p = presets();
    EXPECT_TRUE (p.getFactoryButton().isPressed());
    EXPECT_FALSE (p.getCustomButton().isPressed());
    for (auto* button : { &p.getLoadButton(), &p.getCreateButton(), &p.getEditButton() })
    {
        EXPECT_FALSE (button->enabled) << button->text;
        click (*button); // a disabled button does nothing
    }
    EXPECT_FALSE (p.getCurrentLabel().isLabelEnabled());
    EXPECT_EQ (p.getDialogNew(), nullptr);
    EXPECT_TRUE (chooserRequests.isEmpty());
    EXPECT_TRUE (alerts.isEmpty());

    useCustomPresets();
    for (auto* button : { &p.getLoadButton(), &p.getCreateButton(), &p.getEditButton() })
        EXPECT_TRUE (button->enabled) << button->text;
    EXPECT_TRUE (p.getCurrentLabel().isLabelEnabled());
    EXPECT_TRUE (p.getCustomButton().isPressed());
    EXPECT_FALSE (p.getFactoryButton().isPressed());
    EXPECT_EQ (p.getPresetFileExtension(), ".sdq-preset.txt");

    // A fixed size makes the layout predictable: all three right edges fall at 230, for example
    // 110 + 120 for the label, which leaves 10 pixels of the 240.
    p.setSize (240, 250);
    EXPECT_EQ (p.getCurrentLabel().getBounds(), juce::Rectangle<int> (110, 100, 120, 40));
    EXPECT_EQ (p.getEditButton().getBounds(), juce::Rectangle<int> (170, 160, 60, 20));
    EXPECT_EQ (p.getCustomButton().getBounds(), juce::Rectangle<int> (120, 40, 110, 40));
}

TEST_F (PresetManagerTest, CreatingWritesTheGuideAndFactoryTextAndOpensTheFile)
{
    useCustomPresets();
    create ("user-preset-1");
    const auto file = presetsFolder().getChildFile ("user-preset-1.sdq-preset.txt");
    ASSERT_TRUE (file.existsAsFile());

    juce::MemoryBlock bytes;
    ASSERT_TRUE (file.loadFileAsData (bytes));
    const auto text = bytes.toString();
    EXPECT_FALSE (text.startsWith ("\xef\xbb\xbf")) << "no byte-order mark";
    // Both sides are brought to plain LF so that this compares the wording alone; the line ends
    // are checked separately below.
    EXPECT_EQ (text.replace ("\r\n", "\n"), SdqFactoryPreset::getWithInstructions().replace ("\r\n", "\n"));
    EXPECT_TRUE (text.startsWith (SdqFactoryPreset::getWithInstructions().upToFirstOccurrenceOf ("\n", false, false).trimEnd()));
    // With each CR LF pair removed, no single CR or LF may remain: "a\r\nb\n" would become "ab\n"
    // and give 2. The next check rules out a text without any line ends.
    EXPECT_EQ (text.replace ("\r\n", "").indexOfAnyOf ("\r\n"), -1) << "every line end is CR LF";
    EXPECT_GT (text.indexOf ("\r\n"), 0);

    EXPECT_EQ (preferences().getUserPresetFile(), file.getFullPathName());
    EXPECT_EQ (opened, juce::Array<juce::File> { file });
    EXPECT_TRUE (alerts.isEmpty());
    // Only the last extension is dropped from the shown name, so ".sdq-preset" stays.
    EXPECT_EQ (presets().getCurrentLabel().getShownName(), "user-preset-1.sdq-preset");

    // The dialog goes, but only once the click that created the file has returned.
    EXPECT_EQ (presets().getDialogNew(), nullptr);
    quill::test::pumpMessagesFor (50);

    // The same name again: refused, the file untouched and the dialog kept.
    ASSERT_TRUE (file.replaceWithText ("mine"));
    create ("user-preset-1");
    EXPECT_EQ (alerts, juce::StringArray { "File already exists. Please choose another name." });
    EXPECT_NE (presets().getDialogNew(), nullptr);
    EXPECT_EQ (file.loadFileAsString(), "mine");
    EXPECT_EQ (opened.size(), 1);
}

TEST_F (PresetManagerTest, NamesThatWouldNotMakeAPlainFileInTheFolderAreRefused)
{
    useCustomPresets();
    // This is where "../../x" would land, two levels above the presets folder. The full path in
    // the list, less the 15 characters of ".sdq-preset.txt", aims at the same file once the
    // extension is added.
    const auto outside = quill::test::getKitRoot().getChildFile ("Preferences/x.sdq-preset.txt");
    const juce::String names[] {
        "", ".", "..", "../x", "../../x", "a/b", "a\\b", outside.getFullPathName().dropLastCharacters (15),
        "tab\tname", juce::String ("line") + juce::String::charToString (10), "what?", "a:b", "x" + juce::String::repeatedString ("y", 200),
    };
    for (const auto& name : names)
    {
        // Clearing here lets each name be held to exactly one alert.
        alerts.clear();
        create (name);
        EXPECT_EQ (alerts, juce::StringArray { "Could not create preset file." }) << name;
        EXPECT_NE (presets().getDialogNew(), nullptr) << name;
    }
    EXPECT_FALSE (outside.exists());
    // An empty name with the extension added would give this file.
    EXPECT_FALSE (presetsFolder().getChildFile (".sdq-preset.txt").exists());
    // The search is recursive and includes folders, so a folder "a" left behind by "a/b" would be
    // found too.
    EXPECT_EQ (presetsFolder().findChildFiles (juce::File::findFilesAndDirectories, true).size(), 0);
    EXPECT_TRUE (opened.isEmpty());
    EXPECT_EQ (preferences().getUserPresetFile(), "");

    // A name with spaces and dots is an ordinary file name.
    create ("My flute v1.2");
    // The extension is added after ".2" and does not replace it.
    EXPECT_TRUE (presetsFolder().getChildFile ("My flute v1.2.sdq-preset.txt").existsAsFile());
}

TEST_F (PresetManagerTest, TheDialogsOwnButtonsCloseItAfterTheirClick)
{
    useCustomPresets();
    // The Cancel button and the window's own close button must behave alike, so both go through
    // the same checks.
    const std::function<void (PresetManagerDialogNew&)> closers[] {
        [] (PresetManagerDialogNew& d) { click (d.getContent().getCancelButton()); },
        [] (PresetManagerDialogNew& d) { d.closeButtonPressed(); },
    };
    for (const auto& close : closers)
    {
        click (presets().getCreateButton());
        // A SafePointer turns null when its component is deleted, which lets the test tell a
        // dialog that the drawer has let go from one that is gone.
        juce::Component::SafePointer<PresetManagerDialogNew> dialog (presets().getDialogNew());
        ASSERT_NE (dialog, nullptr);
        EXPECT_TRUE (dialog->isOnDesktop());
        EXPECT_EQ (dialog->getName(), "New Preset");
        EXPECT_EQ (dialog->getContent().getNameEditor().getText(), "user-preset-1");
        close (*dialog);
        // Closing has two stages: the drawer forgets the dialog and hides it at once, but deletion
        // waits for the message loop, because the button being clicked belongs to the dialog.
        EXPECT_EQ (presets().getDialogNew(), nullptr);
        EXPECT_NE (dialog, nullptr) << "still alive while its click returns";
        EXPECT_FALSE (dialog->isVisible());
        EXPECT_TRUE (quill::test::pumpMessagesUntil ([&] { return dialog == nullptr; }, 1000));
    }
    // The name editor was already filled with this name, yet closing must not create the file.
    EXPECT_FALSE (presetsFolder().getChildFile ("user-preset-1.sdq-preset.txt").exists());

    // A second "Create New" replaces a dialog still shown.
    click (presets().getCreateButton());
    juce::Component::SafePointer<PresetManagerDialogNew> first (presets().getDialogNew());
    click (presets().getCreateButton());
    EXPECT_NE (presets().getDialogNew(), first.getComponent());
    EXPECT_TRUE (quill::test::pumpMessagesUntil ([&] { return first == nullptr; }, 1000));
}

TEST_F (PresetManagerTest, LoadingAndEditingGoThroughTheChooserAndTheOpener)
{
    useCustomPresets();
    // The file lies outside the presets folder on purpose: loading records its full path and
    // accepts a name without the ".sdq-preset" part.
    const auto chosen = quill::test::getKitRoot().getChildFile ("elsewhere/mine.txt");
    ASSERT_TRUE (chosen.getParentDirectory().createDirectory());
    ASSERT_TRUE (chosen.replaceWithText ("[SixHole]\nG4 = 111 110\n"));

    chooserAnswer = chosen;
    click (presets().getLoadButton());
    ASSERT_EQ (chooserRequests.size(), 1);
    EXPECT_EQ (chooserRequests[0].title, "Select preset file folder...");
    EXPECT_EQ (chooserRequests[0].initialLocation, presetsFolder());
    // The constructor deleted this folder and the test creates no preset, so the tool itself has
    // made it by now.
    EXPECT_TRUE (presetsFolder().isDirectory());
    EXPECT_EQ (chooserRequests[0].patterns, "*.txt");
    // The choice may reach the preferences only after the click has returned, hence the wait of up
    // to a second.
    EXPECT_TRUE (quill::test::pumpMessagesUntil ([&] { return preferences().getUserPresetFile() == chosen.getFullPathName(); }, 1000));
    EXPECT_EQ (presets().getCurrentLabel().getShownName(), "mine");

    // A cancel, and a chosen file that no longer exists, change nothing.
    for (const auto& answer : { juce::File(), chosen.getSiblingFile ("gone.txt") })
    {
        chooserAnswer = answer;
        click (presets().getLoadButton());
        // There is no event to wait for when nothing should change, so a fixed pause gives a late
        // write time to show up.
        quill::test::pumpMessagesFor (50);
        EXPECT_EQ (preferences().getUserPresetFile(), chosen.getFullPathName());
    }

    click (presets().getEditButton());
    EXPECT_EQ (opened, juce::Array<juce::File> { chosen });
    EXPECT_TRUE (alerts.isEmpty());

    // Factory keeps the file; Custom again uses it.
    click (presets().getFactoryButton());
    EXPECT_FALSE (preferences().usesUserPreset());
    EXPECT_EQ (preferences().getUserPresetFile(), chosen.getFullPathName());
    useCustomPresets();
    EXPECT_EQ (preferences().getUserPresetFile(), chosen.getFullPathName());

    // The preference still names the file after it is deleted, so Edit has to notice that it is
    // missing from the disk.
    ASSERT_TRUE (chosen.deleteFile());
    click (presets().getEditButton());
    EXPECT_EQ (alerts, juce::StringArray { "Could not find the file on disk. Please create a new one or load it again." });
    EXPECT_EQ (opened.size(), 1);
    // With no file set at all, Edit must alert again, which makes two in total.
    preferences().setUserPresetFile ("");
    click (presets().getEditButton());
    EXPECT_EQ (alerts.size(), 2);
}

TEST_F (PresetManagerTest, ScreenshotOfTheNewPresetDialog)
{
    useCustomPresets();
    click (presets().getCreateButton());
    auto* dialog = presets().getDialogNew();
    ASSERT_NE (dialog, nullptr);
    const auto area = dialog->getScreenBounds();
    juce::Image shot;
    EXPECT_TRUE (quill::test::pumpMessagesUntil (
        [&] {
            // Painting and the screen can lag behind, so each round repaints and captures again
            // until the pixel at (300, 100) has the expected colour, for at most five seconds.
            dialog->repaint();
            shot = quill::test::captureScreen (area);
            return shot.isValid() && shot.getPixelAt (300, 100).getARGB() == juce::Colour (0xffbc4211).getARGB();
        },
        5000));
    // The wait above is an EXPECT, so the last capture is saved even when the colour never
    // appeared.
    quill::test::saveArtifact (shot, "sdq-new-preset-dialog");
}
} // namespace preset_manager_test
} // namespace
} // namespace sdq
