#pragma once

#include "products/nox/codecs/DecodeMode.h"
#include "products/nox/model/Score.h"
#include "products/nox/model/Transport.h"

namespace nox::score::io
{
// Decodes the score data that the main tool's score-side script returns (after opening, undo
// and redo) into the score: bars, staves with their written notes, the phantom notes and
// automation nodes kept in the score as command texts, the tempo curve, the hit points, the
// sound set and the metadata. One loader is made per reply.
//
// Malformed parts are skipped: members of the wrong type read as missing or 0, entries that are
// not objects are left out, and content in bars the score does not have is dropped, so the
// score's bar list always stays consistent. Every step costs at most a search per element, and
// elements that arrive in order (as the host sends them) are appended without one.
class ScoreLoader
{
public:
    // The transport takes the sound set's play-line delay.
    ScoreLoader (Score& score, Transport& transport);
    // Whether a reply has the score data's shape: an object with the "soundSet" text and the
    // "barList" and "staffList" arrays. The script answers false where it has no score data.
    static bool isScoreData (const juce::var& reply);

    // False, with the score untouched, when the reply is not an object. A reply without a sound
    // set name that carries a hit point list only replaces the hit points.
    bool load (const juce::var& reply, DecodeMode mode);

    // Replaces the hit points from the reply's "hitPointList"; false, with nothing changed, when
    // the reply is not an object.
    bool loadHitPointsOnly (const juce::var& reply);
    bool applyHitPointListRoot (const juce::var& reply);

    // Empties the hit points, then adds one for each object of the array whose bar the score has.
    void loadHitPointsFromArray (const juce::var& list);

private:
    void decode (const juce::DynamicObject& reply, DecodeMode mode);

    Score& score;
    Transport& transport;
};
} // namespace nox::score::io
