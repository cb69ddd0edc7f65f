#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace otq
{
// A bar of the fetched passage: its number in the score and its length in ticks.
// A handle: copies share the tree.
class Bar
{
public:
    static const juce::Identifier BAR;
    static const juce::Identifier barNumber;
    static const juce::Identifier length;
    static const juce::Identifier keySignature;
    static const juce::Identifier time;

    Bar();
    explicit Bar (juce::ValueTree tree);

    int getBarNumber() const;
    int getLength() const;
    void setBarNumber (int number);
    void setLength (int ticks);

    juce::ValueTree tree;
};
} // namespace otq
