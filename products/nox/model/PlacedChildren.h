#pragma once

#include <juce_data_structures/juce_data_structures.h>

// Searches among the children of a tree that are kept in the order of their place in the
// score (a bar id and a position, under the two given keys): halving, so that curves of
// thousands of nodes are searched in log n.
namespace nox::PlacedChildren
{
// -1, 0 or 1 as the child's place is before, at or after (bar, pos).
int compare (const juce::ValueTree& child, const juce::Identifier& barKey, const juce::Identifier& posKey, int bar, int pos);

// The index of the first child at or after (bar, pos).
int lowerBound (const juce::ValueTree& parent, const juce::Identifier& barKey, const juce::Identifier& posKey, int bar, int pos);

// The index of the first child after (bar, pos).
int upperBound (const juce::ValueTree& parent, const juce::Identifier& barKey, const juce::Identifier& posKey, int bar, int pos);
} // namespace nox::PlacedChildren
