/*
 * Keeps the fingering and the diagram size as text in one ValueTree, converting on each read and
 * write, so a changed fingering reaches the tree only through its setter.
 */
#include "products/mrq/MrqState.h"

namespace mrq
{
const juce::Identifier MrqState::type { "MRQ_STATE" };
const juce::Identifier MrqState::fingering { "fingering" };
const juce::Identifier MrqState::diagramSize { "diagramSize" };

MrqState::MrqState() : tree (type) {}

MrqFingering MrqState::getFingering() const
{
    return MrqFingering::fromString (tree[fingering].toString());
}

void MrqState::setFingering (const MrqFingering& value)
{
    // The null undo manager leaves this edit out of any undo history.
    tree.setProperty (fingering, value.toString(), nullptr);
}

MrqDiagramSize MrqState::getDiagramSize() const
{
    return diagramSizeFromString (tree[diagramSize].toString());
}

void MrqState::setDiagramSize (MrqDiagramSize size)
{
    tree.setProperty (diagramSize, toString (size), nullptr);
}
} // namespace mrq
