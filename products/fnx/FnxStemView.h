#pragma once

#include "engine/gui/DarkTextEditor.h"
#include "engine/gadget/GadgetLed.h"
#include "engine/ui/CheckBox.h"
#include "products/fnx/FnxRemoveStemButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace fnx
{
// One row of the stem list: the stem's name, editable in place, the box that includes it in
// the next export, its export lamp and its remove button. It writes only into its own STEM.
class FnxStemView : public juce::Component, public juce::ValueTree::Listener
{
public:
    explicit FnxStemView (juce::ValueTree stem);
    ~FnxStemView() override;

    void syncFromState();
    void showNameEditor();
    // Hides the editor; with `write` its text, cleaned up as a file name, becomes the stem's
    // name (text with nothing left after the clean-up keeps the old name).
    void hideNameEditor (bool write);

    juce::Rectangle<int> getNameArea() const;

    void resized() override;
    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    ui::CheckBox& getCheckBox() { return checkBox; }
    GadgetLed& getLed() { return led; }
    DarkTextEditor& getNameEditor() { return nameEditor; }
    FnxRemoveStemButton& getRemoveButton() { return removeButton; }
    juce::ValueTree getStem() const { return stem; }

    std::function<void (int stemId)> onRemove;

private:
    juce::ValueTree stem;
    ui::CheckBox checkBox;
    DarkTextEditor nameEditor;
    GadgetLed led;
    FnxRemoveStemButton removeButton;
    // Set while the editor is hidden without writing, so the focus loss that hiding causes
    // writes nothing either.
    bool discarding = false;
};
} // namespace fnx
