#pragma once

#include "products/nox/model/HitPoint.h"

namespace nox
{
// The score's hit points in the order the host gave them. A handle on the HITPOINTLIST tree;
// the listeners it adds are removed again when it goes, and a copy starts with none.
class HitPointList
{
public:
    static const juce::Identifier HITPOINTLIST;

    explicit HitPointList (juce::ValueTree tree);
    HitPointList (const HitPointList& other);
    HitPointList& operator= (const HitPointList&) = delete;
    ~HitPointList();

    // A null listener is ignored.
    void addListener (juce::ValueTree::Listener* listener);

    void addHitPoint (const HitPoint& hitPoint);
    void clear();

    juce::ValueTree tree;

private:
    juce::Array<juce::ValueTree::Listener*> listeners;
};
} // namespace nox
