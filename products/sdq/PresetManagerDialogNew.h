#pragma once

#include "engine/gui/DarkTextEditor.h"
#include "engine/gadget/GadgetButton.h"

#include <functional>

namespace sdq
{
// The window that asks for the name of a new preset file.
class PresetManagerDialogNew : public juce::DocumentWindow
{
public:
    // The name field with "Create" and "Cancel".
    class Content : public juce::Component
    {
    public:
        explicit Content (PresetManagerDialogNew& owner);

        void paint (juce::Graphics& g) override;
        void resized() override;

        DarkTextEditor& getNameEditor() { return nameEditor; }
        GadgetButton& getCreateButton() { return createButton; }
        GadgetButton& getCancelButton() { return cancelButton; }

    private:
        DarkTextEditor nameEditor;
        GadgetButton createButton, cancelButton;
    };

    PresetManagerDialogNew();
    ~PresetManagerDialogNew() override;

    void paint (juce::Graphics& g) override;
    void closeButtonPressed() override;

    Content& getContent() { return content; }

    // Both are called from the dialog's own buttons: whoever destroys the dialog there must
    // let the click return first.
    std::function<void()> onCancel;
    std::function<void (juce::String)> onCreate;

private:
    Content content { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetManagerDialogNew)
};
} // namespace sdq
