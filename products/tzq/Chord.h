#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <vector>

namespace tzq
{
// The chord the host parsed for the user, kept as the state's CHORD tree. The wrapper shares
// the tree: changes made through it are seen by every holder of the same tree.
class Chord
{
public:
    static const juce::Identifier type;
    static const juce::Identifier name;
    static const juce::Identifier chromaticRoot;
    static const juce::Identifier diatonicRoot;
    static const juce::Identifier chromaticBass;
    static const juce::Identifier diatonicBass;
    static const juce::Identifier barId;
    static const juce::Identifier pos;
    static const juce::Identifier suffixList;
    static const juce::Identifier pitchList;

    // A new, empty CHORD tree.
    Chord();

    // Wraps a tree as it is; an invalid tree makes a chord without pitches that ignores changes.
    explicit Chord (juce::ValueTree treeToWrap) : tree (std::move (treeToWrap)) {}

    juce::ValueTree getTree() const { return tree; }
    juce::String getName() const { return tree[name].toString(); }

    // Fills the tree from the host's chord reply; fields the reply lacks keep their values and a
    // reply that is not an object changes nothing.
    void loadFromSibeliusChordInfo (const juce::var& reply);

    std::vector<int> getMidiPitches() const;

private:
    juce::ValueTree tree;
};
} // namespace tzq
