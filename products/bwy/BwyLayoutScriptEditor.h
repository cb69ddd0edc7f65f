#pragma once

#include "products/bwy/BwyState.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace bwy
{
// The layout script's text field: several lines with word wrap, in a monospaced face. It
// shows the state's layout script and follows its changes; what the user types stays in the
// field. Return calls onApply; Shift+Return starts a new line.
class BwyLayoutScriptEditor : public juce::TextEditor, private juce::ValueTree::Listener
{
public:
    explicit BwyLayoutScriptEditor (BwyState state);
    ~BwyLayoutScriptEditor() override;

    bool keyPressed (const juce::KeyPress& key) override;

    std::function<void()> onApply;

private:
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void syncFromState();

    BwyState state;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BwyLayoutScriptEditor)
};
} // namespace bwy
