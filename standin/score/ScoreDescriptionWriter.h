#pragma once

#include "standin/score/ScoreModel.h"

namespace standin
{
// Writes a score as a description that the loader reads back: titles and texts, bars with
// meters, lengths and gaps, the system staff's texts and lines, the staves with their
// instruments, breaks, note-rests, texts and lines. Chord symbols, graphics, symbols, key
// changes, hit points, the selection and the play line are not kept.
class ScoreDescriptionWriter
{
public:
    static juce::String toText (const ScoreModel& model);
    static bool writeFile (const ScoreModel& model, const juce::File& file);
};
} // namespace standin
