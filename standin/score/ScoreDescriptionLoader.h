#pragma once

#include "standin/score/ScoreModel.h"

namespace standin
{
// Reads a score description: one JSON object per score with its title, file name and
// information text; bars with meters, pickups and external numbers; the system staff's
// tempo texts and lines; staves with per-bar note-rests, texts, lines and chord symbols;
// hit points; the selection and the play line. Unknown members, places outside the score,
// overlapping note-rests in a voice and bad meters are refused: the error names the file
// (or the name given) and the member's JSON path. Text nested deeper than the JSON reader
// allows, or a file that is not UTF-8, is refused too.
class ScoreDescriptionLoader
{
public:
    // Larger files are refused unread.
    static constexpr juce::int64 maxFileBytes = 64 * 1024 * 1024;

    static bool loadFile (const juce::File& file, ScoreModel& model, juce::String& error);
    static bool loadText (const juce::String& json, const juce::String& name, ScoreModel& model, juce::String& error);
};
} // namespace standin
