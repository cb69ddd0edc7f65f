#pragma once

#include "products/mrq/MrqDiagramSize.h"
#include "products/mrq/MrqFingering.h"

#include <juce_data_structures/juce_data_structures.h>

namespace mrq
{
// The cello chord tool's state tree (MRQ_STATE), also its window's placement. Copies share
// one tree. Nothing writes defaults: an absent key reads as its default.
class MrqState
{
public:
    static const juce::Identifier type;
    static const juce::Identifier fingering;
    static const juce::Identifier diagramSize;

    // A new, empty MRQ_STATE tree.
    MrqState();
    explicit MrqState (juce::ValueTree treeToWrap) : tree (std::move (treeToWrap)) {}

    juce::ValueTree getTree() const { return tree; }

    // The diagram being edited; absent or unreadable text is the empty fingering.
    MrqFingering getFingering() const;
    void setFingering (const MrqFingering& value);

    // Absent or unknown text reads as Default.
    MrqDiagramSize getDiagramSize() const;
    void setDiagramSize (MrqDiagramSize size);

private:
    juce::ValueTree tree;
};
} // namespace mrq
