#pragma once

#include <juce_core/juce_core.h>

// Keys of the walking-bass tool's state tree.
namespace otq::IDs
{
extern const juce::Identifier STATE;
extern const juce::Identifier x;
extern const juce::Identifier y;
extern const juce::Identifier jumpToClosestWeight;
extern const juce::Identifier jumpToFifthWeight;
extern const juce::Identifier jumpToOctaveWeight;
extern const juce::Identifier showerX;
extern const juce::Identifier showerY;
} // namespace otq::IDs
