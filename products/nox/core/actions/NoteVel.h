#pragma once

#include "engine/comm/web-socket/WebSocketAction.h"

#include <juce_data_structures/juce_data_structures.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace nox::actions
{
// The velocities a velocity-lane stroke changed, for the score side: the notes touched, each
// listed once (the same tree, not an equal copy), in the order first touched.
class NoteVel : public WebSocketAction
{
public:
    juce::String getMethodName() const override { return "noteVel"; }

    void clearAffectedNoteStates();
    // Appends the note unless this very tree is listed already. A stroke touches each note many
    // times, so the check is a lookup, not a walk over the list.
    void addAffectedNoteState (juce::ValueTree note);

    // One record per listed note, joined by ";":
    //   written: staff,bar,W,potNum,index,,<T|F useSoundVel>,soundVel
    //   phantom: staff,bar,C,<pos of phantomIdf>,pitch,<dur of phantomIdf>,F,vel
    // Missing numbers read 0; an empty list gives the empty text.
    juce::String buildVelocityPayload() const;

    const std::vector<juce::ValueTree>& getAffectedNotes() const { return notes; }

private:
    // Properties a velocity stroke leaves alone, so equal keys narrow the candidates to the
    // same note or its equal copies; the tree comparison decides.
    static std::uint64_t identityKey (const juce::ValueTree& note);

    std::vector<juce::ValueTree> notes;
    std::unordered_multimap<std::uint64_t, size_t> indexByKey;
};
} // namespace nox::actions
