/*
 * Connects a toggle button to a boolean of the state tree by giving it one function to write the
 * value and one to read it.
 */
#include "products/qwl/QwlFlagButton.h"

namespace qwl
{
void bindFlagButton (GadgetButton& button, QwlState state, const juce::Identifier& key, bool whenAbsent)
{
    button.attachValueTreeProperty (
        state.getTree(), key,
        [] (juce::ValueTree& tree, const juce::Identifier& id, bool value) { tree.setProperty (id, value, nullptr); },
        [whenAbsent] (juce::ValueTree& tree, const juce::Identifier& id) {
            // Reading through getFlag supplies whenAbsent until a value is stored.
            return QwlState (tree).getFlag (id, whenAbsent);
        });
}
} // namespace qwl
