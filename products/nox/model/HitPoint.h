#pragma once

#include "products/nox/model/Poser.h"

#include <juce_data_structures/juce_data_structures.h>

namespace nox
{
// A labelled time marker that the host keeps in the score. A handle on a HITPOINT tree.
class HitPoint
{
public:
    static const juce::Identifier HITPOINT;
    static const juce::Identifier id;
    static const juce::Identifier barId;
    static const juce::Identifier pos;
    static const juce::Identifier timeMillis;
    static const juce::Identifier label;

    explicit HitPoint (juce::ValueTree tree);

    // The hit point's index in the host's list.
    int getId() const;
    Poser getPoser() const;
    int getTimeMillis() const;
    juce::String getLabel() const;

    juce::ValueTree tree;
};
} // namespace nox
