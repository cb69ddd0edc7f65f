/*
 * Defines the state tree's property names in one place; since the tree is stored in a file,
 * renaming a key leaves previously stored values unread.
 */
#include "products/otq/IDs.h"

namespace otq::IDs
{
const juce::Identifier STATE ("STATE");
const juce::Identifier x ("x");
const juce::Identifier y ("y");
const juce::Identifier jumpToClosestWeight ("jumpToClosestWeight");
const juce::Identifier jumpToFifthWeight ("jumpToFifthWeight");
const juce::Identifier jumpToOctaveWeight ("jumpToOctaveWeight");
const juce::Identifier showerX ("showerX");
const juce::Identifier showerY ("showerY");
} // namespace otq::IDs
