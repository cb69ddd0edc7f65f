#pragma once

#include "standin/score/ScoreModel.h"

namespace standin
{
// Writes a score as a description that the loader reads back: titles and texts, bars with
// meters, lengths, external numbers and gaps, the system staff's texts, lines and key changes,
// the staves with their instruments, breaks, note-rests, texts, lines, chord symbols, symbols
// and key changes, hit points, the selection and the play line. Graphics are not kept (a
// description has no way to give them).
class ScoreDescriptionWriter
{
public:
    static juce::String toText (const ScoreModel& model);
    static bool writeFile (const ScoreModel& model, const juce::File& file);
};
} // namespace standin
