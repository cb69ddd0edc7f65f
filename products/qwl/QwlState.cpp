/*
 * Names the tree's properties and converts between their stored form and typed values. Nothing is
 * cached, so a write through another handle of the same tree is seen at the next read.
 */
#include "products/qwl/QwlState.h"

namespace qwl
{
const juce::Identifier QwlState::type { "STATE" };
const juce::Identifier QwlState::pedaling { "pedaling" };
const juce::Identifier QwlState::spell { "spell" };
const juce::Identifier QwlState::writeGlissWord { "writeGlissWord" };
const juce::Identifier QwlState::slur { "slur" };
const juce::Identifier QwlState::nonWrittenAddBeams { "nonWrittenAddBeams" };
const juce::Identifier QwlState::noSpellKeepNoteHead { "noSpellKeepNoteHead" };
const juce::Identifier QwlState::writePlayback { "writePlayback" };
const juce::Identifier QwlState::lineType { "lineType" };
const juce::Identifier QwlState::beams { "beams" };

QwlState::QwlState() : tree (type) {}

QwlPedaling QwlState::getPedaling() const
{
    return QwlPedaling::fromString (tree[pedaling].toString());
}

void QwlState::setPedaling (const QwlPedaling& value)
{
    // The null undo manager keeps the change out of any undo history.
    tree.setProperty (pedaling, value.toString(), nullptr);
}

bool QwlState::getFlag (const juce::Identifier& key, bool whenAbsent) const
{
    // A missing property converts to false, so without this test a flag that defaults to true
    // would read as off.
    return tree.hasProperty (key) ? (bool) tree[key] : whenAbsent;
}
} // namespace qwl
