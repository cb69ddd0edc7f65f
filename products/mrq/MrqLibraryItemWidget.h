#pragma once

#include "engine/gui/DarkTextEditor.h"
#include "products/mrq/MrqLibraryState.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace mrq
{
// One entry of the chord library: its name on a grey face with a remove cross. A click
// loads it, a double click renames it in place (Return or leaving the field keeps the new
// name, Escape keeps the old one).
class MrqLibraryItemWidget : public juce::Component
{
public:
    class BtnRemove : public juce::Component
    {
    public:
        void paint (juce::Graphics& g) override;
        void mouseDown (const juce::MouseEvent&) override;
        void mouseEnter (const juce::MouseEvent&) override;
        void mouseExit (const juce::MouseEvent&) override;

        std::function<void()> onClick;

    private:
        bool hovered = false;
    };

    explicit MrqLibraryItemWidget (MrqLibraryState::ItemList::Item item);

    void showEditor();
    void submitEditor();

    void paint (juce::Graphics& g) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;

    MrqLibraryState::ItemList::Item getItem() const { return item; }
    DarkTextEditor& getEditor() { return editor; }
    BtnRemove& getRemoveButton() { return removeButton; }

    std::function<void()> onClick;
    std::function<void()> onRemove;

private:
    MrqLibraryState::ItemList::Item item;
    DarkTextEditor editor;
    BtnRemove removeButton;
    bool hovered = false;
};
} // namespace mrq
