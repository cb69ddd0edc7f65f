#pragma once

#include "products/qwl/QwlBeams.h"
#include "products/qwl/QwlLineType.h"
#include "products/qwl/QwlPedaling.h"

#include <juce_data_structures/juce_data_structures.h>

namespace qwl
{
// The harp tool's state tree (STATE), also its window's placement. Copies share one tree.
// Nothing writes defaults: every reader applies its default when a key is absent.
class QwlState
{
public:
    static const juce::Identifier type;
    static const juce::Identifier pedaling;
    static const juce::Identifier spell;
    static const juce::Identifier writeGlissWord;
    static const juce::Identifier slur;
    static const juce::Identifier nonWrittenAddBeams;
    static const juce::Identifier noSpellKeepNoteHead;
    static const juce::Identifier writePlayback;
    static const juce::Identifier lineType;
    static const juce::Identifier beams;

    // A new, empty STATE tree.
    QwlState();
    explicit QwlState (juce::ValueTree treeToWrap) : tree (std::move (treeToWrap)) {}

    juce::ValueTree getTree() const { return tree; }

    // All natural when absent or unreadable.
    QwlPedaling getPedaling() const;
    void setPedaling (const QwlPedaling& value);

    QwlBeams getBeams() const { return QwlBeams::fromString (tree[beams].toString()); }
    QwlLineType getLineType() const { return QwlLineType::fromString (tree[lineType].toString()); }

    // The value stored under key, or the default when the key is absent.
    bool getFlag (const juce::Identifier& key, bool whenAbsent) const;

private:
    juce::ValueTree tree;
};
} // namespace qwl
