#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

namespace quill::test
{
// Writes the score data reply of a realistic score of any size, as the main tool's score-side
// script sends it after "retrieveScore": mostly 4/4 with a change of meter every few bars,
// notes with chords, rests and triplets, some playback overrides, phantom notes, automation
// curves of controllers and pitch bend, a tempo curve with drawn nodes, tempo texts and rit.
// lines with their probes, hit points and the score metadata. The same parameters always give
// the same text.
//
// With the defaults, 60 staves of 600 bars is a large orchestral score: about 200,000 written
// notes, 3,000 phantom notes, 40 curves of 300 nodes, 250 tempo marks and nodes and 300 hit points.
class ScoreDataGenerator
{
public:
    struct Params
    {
        int staves = 15;
        int bars = 150;
        std::uint32_t seed = 1;
        // Bars between changes of meter; 0 keeps 4/4 throughout.
        int meterChangeEvery = 16;
        // Staff bars in which the staff rests throughout.
        int restPercent = 8;
        // Note-rests that sound a chord of two or three notes.
        int chordPercent = 25;
        // Beats written as triplets.
        int tupletPercent = 10;
        // Notes whose playback velocity, length and offset the host keeps.
        int overridePercent = 5;
        // One phantom note per staff every so many bars.
        int barsPerPhantomNote = 12;
        // Staves with one automation curve (volume, expression or pitch bend).
        int curveStavesPercent = 67;
        int barsPerCurveNode = 2;
        int barsPerTempoNode = 3;
        int barsPerTempoMark = 12;
        // Each rit. line spans four bars and carries a probe every 32 ticks.
        int barsPerTempoLine = 60;
        int barsPerHitPoint = 2;
        bool notePerformer = false;
    };

    // What the reply holds, as a loader should find it.
    struct Counts
    {
        int bars = 0;
        int staves = 0;
        int staffBars = 0;
        int writtenNotes = 0;
        int overriddenNotes = 0;
        int tupletNotes = 0;
        int phantomNotes = 0;
        int curves = 0;
        int curveNodes = 0;
        int tempoPoints = 0;
        int hitPoints = 0;
        int totalTicks = 0;
    };

    struct Result
    {
        juce::String json;
        Counts counts;
    };

    static Result generate (const Params& params);
};
} // namespace quill::test
