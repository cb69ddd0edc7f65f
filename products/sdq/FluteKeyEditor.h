#pragma once

#include "engine/gui/ClickOutsideWatcher.h"
#include "products/sdq/SdqState.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace sdq
{
// The flute's key in the transpose drawer: a label showing `transposeFluteKey` that turns
// into a one-line field when pressed. Return, the field losing the focus, or a press
// anywhere else in the application stores the typed key; Escape leaves the stored one.
class FluteKeyEditor : public juce::Component
{
public:
    // Shows the key of the state; a press on it asks to edit.
    class FluteKeyLabel : public juce::Component, private juce::ValueTree::Listener
    {
    public:
        FluteKeyLabel (FluteKeyEditor& owner, SdqState state);
        ~FluteKeyLabel() override;

        void paint (juce::Graphics& g) override;
        void mouseDown (const juce::MouseEvent&) override;

    private:
        void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

        FluteKeyEditor& owner;
        SdqState state;
        juce::ValueTree listenedTree;
    };

    // The field the key is typed into.
    class FluteKeyTextEditor : public juce::TextEditor
    {
    public:
        FluteKeyTextEditor();
    };

    // Hears every press of the application while the key is edited.
    class OutsideMouseListener
    {
    public:
        explicit OutsideMouseListener (FluteKeyEditor& owner);

    private:
        ClickOutsideWatcher watcher;
    };

    explicit FluteKeyEditor (SdqState state);
    ~FluteKeyEditor() override;

    void showEditor();
    // Stores the typed key, read with its first letter in upper case (so "g" is G and "bb3"
    // B flat 3); an empty entry is F#4 and a missing or 0 octave 4. Nothing unless editing.
    void fixAndCommit();
    // Ends editing without storing anything.
    void cancelEditing();

    bool isEditing() const { return editing; }
    FluteKeyLabel& getLabel() { return label; }
    FluteKeyTextEditor& getTextEditor() { return textEditor; }

    void resized() override;
    void paintOverChildren (juce::Graphics& g) override;
    void focusGained (FocusChangeType) override;

private:
    void endEditing();

    SdqState state;
    FluteKeyLabel label { *this, state };
    FluteKeyTextEditor textEditor;
    bool editing = false;
    OutsideMouseListener outsideListener { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FluteKeyEditor)
};
} // namespace sdq
