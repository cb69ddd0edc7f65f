#pragma once

#include "products/tzq/Chord.h"
#include "products/tzq/GuitarTuning.h"

namespace tzq
{
// The guitar voicing tool's state tree (TZQ_STATE). Copies share one tree, so the window, the
// diagram and the calculator all see each change at once.
class State
{
public:
    static const juce::Identifier type;
    static const juce::Identifier guitarTuning;
    static const juce::Identifier fingering;
    static const juce::Identifier firstVisibleFretLineIndex;

    // A new, empty TZQ_STATE tree.
    State();
    explicit State (juce::ValueTree treeToWrap) : tree (std::move (treeToWrap)) {}

    juce::ValueTree getTree() const { return tree; }

    // The CHORD child; the wrapped tree is invalid when there is none.
    Chord getChord() const;

    // Creates the CHORD child when absent, then makes its properties and children those of chord.
    void setChord (const Chord& chord);

    // The tuning the tree holds; standard tuning when it holds none or a malformed one.
    GuitarTuning getGuitarTuning() const;
    void setGuitarTuning (const GuitarTuning& tuning);

private:
    juce::ValueTree tree;
};
} // namespace tzq
