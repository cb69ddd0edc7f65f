/*
 * Gives typed read access to one hit point's HITPOINT tree. Each getter reads the tree afresh, and
 * a missing property reads as 0, or as the empty text for the label.
 */
#include "products/nox/model/HitPoint.h"

namespace nox
{
const juce::Identifier HitPoint::HITPOINT ("HITPOINT");
const juce::Identifier HitPoint::id ("id");
const juce::Identifier HitPoint::barId ("barId");
const juce::Identifier HitPoint::pos ("pos");
const juce::Identifier HitPoint::timeMillis ("timeMillis");
const juce::Identifier HitPoint::label ("label");

HitPoint::HitPoint (juce::ValueTree t)
    : tree (std::move (t))
{
}

int HitPoint::getId() const { return tree[id]; }
Poser HitPoint::getPoser() const { return { tree[barId], tree[pos] }; }
int HitPoint::getTimeMillis() const { return tree[timeMillis]; }
juce::String HitPoint::getLabel() const { return tree[label].toString(); }
} // namespace nox
