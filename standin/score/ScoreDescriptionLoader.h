#pragma once

#include "standin/score/ScoreModel.h"

namespace standin
{
// Reads a score description: one JSON object per score with its title, file name and
// information text; bars with meters, pickups and external numbers; the system staff's
// tempo texts and lines; staves with per-bar note-rests, texts, lines and chord symbols;
// hit points; the selection and the play line. Unknown members, places outside the score,
// overlapping note-rests in a voice and bad meters are refused: the error names the file
// (or the name given) and the member's JSON path.
class ScoreDescriptionLoader
{
public:
    static bool loadFile (const juce::File& file, ScoreModel& model, juce::String& error);
    static bool loadText (const juce::String& json, const juce::String& name, ScoreModel& model, juce::String& error);
};
} // namespace standin
