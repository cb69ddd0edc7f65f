/*
 * Keeps hit points as children of one tree and remembers which listeners were added through this
 * handle, so that the destructor can detach exactly those.
 */
#include "products/nox/model/HitPointList.h"

namespace nox
{
const juce::Identifier HitPointList::HITPOINTLIST ("HITPOINTLIST");

HitPointList::HitPointList (juce::ValueTree t)
    : tree (std::move (t))
{
}

// Shares the tree but leaves the listener array empty, so destroying the copy does not detach
// listeners added through the original.
HitPointList::HitPointList (const HitPointList& other)
    : tree (other.tree)
{
}

HitPointList::~HitPointList()
{
    if (tree.isValid())
        for (auto* listener : listeners)
            tree.removeListener (listener);
}

void HitPointList::addListener (juce::ValueTree::Listener* listener)
{
    if (listener == nullptr)
        return;

    tree.addListener (listener);
    listeners.add (listener);
}

void HitPointList::addHitPoint (const HitPoint& hitPoint)
{
    // The hit point's own tree becomes the child, not a duplicate, so later changes through
    // hitPoint show in the list.
    tree.appendChild (hitPoint.tree, nullptr);
}

void HitPointList::clear()
{
    tree.removeAllChildren (nullptr);
}
} // namespace nox
