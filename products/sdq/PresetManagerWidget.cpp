/*
 * Lets the user switch between the two preset modes and choose, create or open the preset file,
 * with the preferences tree as the one record of both choices. Clicks write to the preferences,
 * and syncFromPreferences turns the stored mode back into the look of the buttons, as it does when
 * the mode changes elsewhere. A new name travels from the dialog through its callback to
 * createNewPreset, which checks it, writes the file, stores its path and only then closes the
 * dialog. The dialog and the file chooser can outlast a call, so their callbacks are cut off or
 * guarded when the widget goes.
 */
#include "products/sdq/PresetManagerWidget.h"

#include "engine/gfx/DeleteLater.h"
#include "engine/gfx/Dialogs.h"
#include "engine/gfx/FontTable.h"
#include "engine/platform/FileChooserService.h"
#include "engine/platform/Opener.h"
#include "products/sdq/SdqConstants.h"

namespace sdq
{
namespace
{
// A name that makes a plain file directly in the presets folder: not empty, no folder
// steps, no separators or control characters, nothing the file system would change.
bool presetManagerIsSafeName (const juce::String& name)
{
    if (name.isEmpty() || name == "." || name == ".." || name.containsAnyOf ("/\\"))
        return false;
    for (const auto c : name)
        if (c < 0x20 || c == 0x7f)
            return false;
    // A name that the clean-up would alter is refused, not corrected, so the file on disk bears
    // exactly the name that was typed.
    return juce::File::createLegalFileName (name) == name;
}
} // namespace

PresetManagerWidget::PresetManagerWidget (IProduct& owner, SdqPreferences preferencesToShare)
    : product (owner), preferences (std::move (preferencesToShare))
{
    factoryButton.text = "Factory Preset";
    customButton.text = "Custom Preset";
    for (auto* button : { &factoryButton, &customButton })
        button->mode = GadgetButton::Mode::toggle;
    factoryButton.setRoundBorders (true, false, false, true);
    customButton.setRoundBorders (false, true, true, false);
    factoryButton.onClick = [this] {
        // The sync is called here as well as from the listener: choosing the mode already stored
        // changes nothing in the tree, yet both toggles must still show it.
        preferences.setPresetMode (SdqPreferences::factoryMode);
        syncFromPreferences();
    };
    customButton.onClick = [this] {
        preferences.setPresetMode (SdqPreferences::userMode);
        syncFromPreferences();
    };
    loadButton.text = "Load Preset";
    loadButton.onClick = [this] { loadPreset(); };
    createButton.text = "Create New";
    createButton.onClick = [this] { showDialogNew(); };
    editButton.text = "Edit...";
    editButton.onClick = [this] { editPreset(); };

    for (auto* child : std::initializer_list<juce::Component*> { &factoryButton, &customButton, &loadButton, &currentLabel,
                                                                 &createButton, &editButton })
        addAndMakeVisible (child);

    syncFromPreferences();
    listenedTree = preferences.getTree();
    listenedTree.addListener (this);
}

PresetManagerWidget::~PresetManagerWidget()
{
    listenedTree.removeListener (this);
    // The dialog is deleted later and may outlive this widget, so its callbacks, which hold
    // `this`, have to be cleared now.
    closeDialogNew();
}

void PresetManagerWidget::syncFromPreferences()
{
    const bool user = preferences.usesUserPreset();
    factoryButton.setPressed (! user);
    customButton.setPressed (user);
    for (auto* button : { &loadButton, &createButton, &editButton })
    {
        // `enabled` is a plain field here, so the button has to be told to repaint.
        button->enabled = user;
        button->repaint();
    }
    currentLabel.setEnabled (user);
    repaint();
}

void PresetManagerWidget::showDialogNew()
{
    // An earlier dialog is dropped first, so at most one is connected to the widget.
    closeDialogNew();
    dialogNew = std::make_unique<PresetManagerDialogNew>();
    // Both are called from the dialog's own buttons, so the dialog goes only once they return.
    dialogNew->onCancel = [this] { closeDialogNew(); };
    dialogNew->onCreate = [this] (juce::String name) { createNewPreset (name); };
    dialogNew->setAlwaysOnTop (true);
    dialogNew->centreWithSize (400, 200);
    dialogNew->setVisible (true);
}

void PresetManagerWidget::closeDialogNew()
{
    if (dialogNew == nullptr)
        return;
    // The dialog exists for a while after this call; without its callbacks, a late click on it can
    // no longer reach the widget.
    dialogNew->onCancel = nullptr;
    dialogNew->onCreate = nullptr;
    gfx::deleteLater (std::move (dialogNew));
}

void PresetManagerWidget::createNewPreset (juce::String name)
{
    const auto folder = getOrCreatePresetsDir();
    const auto file = folder.getChildFile (name + getPresetFileExtension());
    // The name is the user's own text: anything that would step out of the folder, or that
    // the file system would read otherwise, is refused as a failed write is.
    if (! presetManagerIsSafeName (name) || file.getParentDirectory() != folder)
    {
        gfx::alert (alertNotCreated, this);
        return;
    }

    const auto content = contentSource ? contentSource() : juce::String();
    // This is also true for a folder of that name, and it keeps replaceWithText from overwriting
    // an existing preset.
    if (file.exists())
    {
        gfx::alert (alertExists, this);
        return;
    }

    // Plain text without a byte-order mark, every line ending in CR LF.
    if (! file.replaceWithText (content, false, false, "\r\n"))
    {
        gfx::alert (alertNotCreated, this);
        return;
    }

    // The path is stored only after a successful write, so a failure leaves the previous preset
    // selected.
    preferences.setUserPresetFile (file.getFullPathName());
    closeDialogNew();
    platform::Opener::open (file);
}

void PresetManagerWidget::loadPreset()
{
    platform::FileChooserService::Request request;
    request.title = "Select preset file folder...";
    request.initialLocation = getOrCreatePresetsDir();
    request.patterns = "*.txt";
    request.flags = juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles;
    request.useNativeDialog = true;
    // The chooser is kept in a member because it must stay alive until the user has answered. The
    // answer may come after the widget is gone, hence the SafePointer; a cancelled choice gives an
    // empty File and changes nothing.
    chooser = platform::FileChooserService::launch (request, [self = SafePointer<PresetManagerWidget> (this)] (const juce::File& chosen) {
        if (self != nullptr && chosen != juce::File() && chosen.existsAsFile())
            self->preferences.setUserPresetFile (chosen.getFullPathName());
    });
}

void PresetManagerWidget::editPreset()
{
    const auto path = preferences.getUserPresetFile();
    // The stored path is plain text and may be empty or come from another system, and juce::File
    // expects an absolute path, so that is tested before a File is made.
    if (juce::File::isAbsolutePath (path) && juce::File (path).existsAsFile())
        platform::Opener::open (juce::File (path));
    else
        gfx::alert (alertNotFound, this);
}

juce::File PresetManagerWidget::getOrCreatePresetsDir()
{
    const auto folder = product.getPreferencesDir().getChildFile ("Presets");
    if (! folder.isDirectory())
        folder.createDirectory();
    return folder;
}

juce::String PresetManagerWidget::getPresetFileExtension() const
{
    // The code "SDQ" gives ".sdq-preset.txt", which the "*.txt" filter of loadPreset also matches.
    return "." + product.getCode().toLowerCase() + "-preset.txt";
}

void PresetManagerWidget::paint (juce::Graphics& g)
{
    g.setColour (SdqConstants::kColorCream);
    gfx::setFont (g, gfx::fontStyle (25));
    g.drawText ("MANAGE PRESETS", juce::Rectangle<int> (10, 10, getWidth() - 20, 20), juce::Justification::centredLeft, true);
}

void PresetManagerWidget::resized()
{
    const auto inner = juce::jmax (0, getWidth() - 20);
    // At a width of 300, inner is 280 and half 140, so the two toggles meet at 150 and end at 290;
    // an odd inner width leaves one pixel free on the right.
    const auto half = inner / 2;
    factoryButton.setBounds (10, 40, half, 40);
    customButton.setBounds (10 + half, 40, half, 40);
    loadButton.setBounds (10, 100, 80, 40);
    currentLabel.setBounds (inner - 110, 100, 120, 40);
    createButton.setBounds (10, 160, 80, 40);
    editButton.setBounds (inner - 50, 160, 60, 20);
}

void PresetManagerWidget::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property)
{
    // A change of the file path needs nothing here, as the label listens for it itself.
    if (property == SdqPreferences::presetMode)
        syncFromPreferences();
}
} // namespace sdq
