/*
 * Stores the tuning as a text property and the chord as a child of one ValueTree. Writes pass no
 * undo manager, so they can't be undone through one.
 */
#include "products/tzq/State.h"

namespace tzq
{
const juce::Identifier State::type { "TZQ_STATE" };
const juce::Identifier State::guitarTuning { "guitarTuning" };
const juce::Identifier State::fingering { "fingering" };
const juce::Identifier State::firstVisibleFretLineIndex { "firstVisibleFretLineIndex" };

State::State() : tree (type)
{
}

Chord State::getChord() const
{
    return Chord (tree.getChildWithName (Chord::type));
}

void State::setChord (const Chord& chord)
{
    auto child = tree.getChildWithName (Chord::type);
    if (! child.isValid())
    {
        child = juce::ValueTree (Chord::type);
        tree.appendChild (child, nullptr);
    }

    // The existing child is refilled, not replaced, so handles already held on it stay attached to
    // the state.
    child.copyPropertiesAndChildrenFrom (chord.getTree(), nullptr);
}

GuitarTuning State::getGuitarTuning() const
{
    // A missing property reads as empty text, which parses to standard tuning.
    return GuitarTuning::fromString (tree[guitarTuning].toString());
}

void State::setGuitarTuning (const GuitarTuning& tuning)
{
    tree.setProperty (guitarTuning, tuning.toString(), nullptr);
}
} // namespace tzq
