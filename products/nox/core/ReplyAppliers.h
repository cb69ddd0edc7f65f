#pragma once

#include <juce_core/juce_core.h>

namespace nox
{
class INoxara;
}

namespace nox::actions
{
// The replies of the tempo editor's requests and of the hit-point requests, given as an object
// or as its JSON text. Replies of another shape and text that does not parse are ignored.

// Replaces the score's hit points with the reply's "hitPointList" and asks for a play-line
// update. Only an array counts: a failure reply without the list leaves the hit points as they
// are, while an empty array empties them.
void applyTempoActionHitPointsReply (juce::var reply, INoxara& noxara);

// A restored tempo mark: {"markCurve": [...], "hitPointList": [...]} or the bare mark curve.
// The mark's points are loaded first; when they cannot be, nothing else changes. Then the hit
// points are replaced when the list is there, and a play-line update is asked for.
void applyRestoreMarkReply (juce::var reply, INoxara& noxara);
} // namespace nox::actions
