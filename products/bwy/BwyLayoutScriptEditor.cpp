/*
 * Mirrors one property of the state tree in a text field: the text is loaded once on construction,
 * then again whenever the property changes, which replaces what was typed. Typed text is never
 * written back to the tree.
 */
#include "products/bwy/BwyLayoutScriptEditor.h"

#include "engine/platform/FontFamilyMap.h"

namespace bwy
{
BwyLayoutScriptEditor::BwyLayoutScriptEditor (BwyState stateToShow) : state (std::move (stateToShow))
{
    setMultiLine (true, true);
    setReturnKeyStartsNewLine (false);
    setScrollbarsShown (true);
    setFont (juce::Font (platform::FontFamilyMap::resolve ("Courier New"), 14.0f, juce::Font::plain));
    syncFromState();
    state.tree.addListener (this);
}

BwyLayoutScriptEditor::~BwyLayoutScriptEditor()
{
    state.tree.removeListener (this);
}

bool BwyLayoutScriptEditor::keyPressed (const juce::KeyPress& key)
{
    if (key.getKeyCode() == juce::KeyPress::returnKey)
    {
        if (key.getModifiers().isShiftDown())
            insertTextAtCaret ("\n");
        else if (onApply)
            onApply();
        // The key counts as handled even without a callback, so the base class never sees Return.
        return true;
    }
    return juce::TextEditor::keyPressed (key);
}

void BwyLayoutScriptEditor::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // A tree listener also hears of changes in child nodes, such as the pages, hence the
    // comparison with the state's own node.
    if (tree == state.tree && property == BwyState::layoutScript)
        syncFromState();
}

void BwyLayoutScriptEditor::syncFromState()
{
    setText (state.getLayoutScript(), false);
}
} // namespace bwy
