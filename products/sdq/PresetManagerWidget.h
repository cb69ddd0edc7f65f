#pragma once

#include "engine/gadget/GadgetButton.h"
#include "engine/product/IProduct.h"
#include "products/sdq/PresetManagerCurrentLabel.h"
#include "products/sdq/PresetManagerDialogNew.h"
#include "products/sdq/SdqPreferences.h"

#include <functional>
#include <memory>

namespace sdq
{
// The preset drawer: the factory preset or the user's own preset file for "Auto", and the
// user's files in the folder "Presets" of the tool's preferences: created from a name, loaded
// with a chooser, opened for editing. It writes only `presetMode` and `userPresetFile`.
class PresetManagerWidget : public juce::Component, private juce::ValueTree::Listener
{
public:
    PresetManagerWidget (IProduct& product, SdqPreferences preferences);
    ~PresetManagerWidget() override;

    void syncFromPreferences();
    void showDialogNew();
    // Writes a new preset file of that name and opens it for editing; refuses a name that
    // would not make a plain file in the presets folder.
    void createNewPreset (juce::String name);
    void loadPreset();
    void editPreset();
    juce::File getOrCreatePresetsDir();
    juce::String getPresetFileExtension() const;

    void paint (juce::Graphics& g) override;
    void resized() override;

    GadgetButton& getFactoryButton() { return factoryButton; }
    GadgetButton& getCustomButton() { return customButton; }
    GadgetButton& getLoadButton() { return loadButton; }
    GadgetButton& getCreateButton() { return createButton; }
    GadgetButton& getEditButton() { return editButton; }
    PresetManagerCurrentLabel& getCurrentLabel() { return currentLabel; }
    PresetManagerDialogNew* getDialogNew() const { return dialogNew.get(); }

    // The text of every new preset file; empty files without it.
    std::function<juce::String()> contentSource;

    static constexpr const char* alertExists = "File already exists. Please choose another name.";
    static constexpr const char* alertNotCreated = "Could not create preset file.";
    static constexpr const char* alertNotFound = "Could not find the file on disk. Please create a new one or load it again.";

private:
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void closeDialogNew();

    IProduct& product;
    SdqPreferences preferences;
    juce::ValueTree listenedTree;
    GadgetButton factoryButton, customButton, loadButton, createButton, editButton;
    PresetManagerCurrentLabel currentLabel { preferences };
    std::unique_ptr<PresetManagerDialogNew> dialogNew;
    std::unique_ptr<juce::FileChooser> chooser;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetManagerWidget)
};
} // namespace sdq
