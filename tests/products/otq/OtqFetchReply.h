/*
 * Builds reply objects from short bar and chord descriptions and can load them straight into a
 * Score. makeFetchReply() combines the pieces: it sorts the chords into their bars and wraps
 * everything in a single staff numbered 1. loadScore() then passes such a reply through the real
 * ScoreLoader, so users of the model start from loaded data. The functions are inline because the
 * header may be included by several source files.
 */
#pragma once

// Builds "fetch" replies of the walking-bass tool's score-side script, for tests and benchmarks.

#include "products/otq/ScoreLoader.h"

#include <juce_core/juce_core.h>

#include <vector>

namespace otq::test
{
struct BarSpec
{
    int number;
    // Four quarter-notes of 256 each, a 4/4 bar.
    int length = 1024;
};

// Meant for brace initialisation, so the field order is part of its use; the two roots come last
// so that they can be omitted.
struct ChordSpec
{
    int bar;
    int pos;
    int bass;                               // chromaticBass
    std::vector<int> pitches;               // the host's close-position pitches
    std::vector<juce::String> suffixes;
    int root = -1;                          // chromaticRoot; -1 leaves it out
    int diatonicRoot = -1;                  // -1 leaves it out
};

inline juce::var makeObject (std::initializer_list<std::pair<const char*, juce::var>> props)
{
    // The var returned below shares ownership of this reference-counted object, so nothing has to
    // delete it.
    auto* o = new juce::DynamicObject();
    for (const auto& [key, value] : props)
        o->setProperty (key, value);
    return juce::var (o);
}

inline juce::var makeChord (const ChordSpec& c)
{
    juce::Array<juce::var> pitches, suffixes;
    for (int p : c.pitches)
        pitches.add (juce::String (p));     // the host sends the pitches as texts
    for (const auto& s : c.suffixes)
        suffixes.add (s);

    auto chord = makeObject ({ { "pos", c.pos }, { "name", "chord" }, { "chromaticBass", c.bass },
                               { "diatonicBass", 0 }, { "pitchList", pitches }, { "suffixList", suffixes } });
    // The test is for 0 or more, so a root of 0 is still written; only negative values leave the
    // key out.
    if (c.root >= 0)
        chord.getDynamicObject()->setProperty ("chromaticRoot", c.root);
    if (c.diatonicRoot >= 0)
        chord.getDynamicObject()->setProperty ("diatonicRoot", c.diatonicRoot);
    return chord;
}

// One staff holding every bar, with the chords in their bars in the order given.
inline juce::var makeFetchReply (const std::vector<BarSpec>& bars, const std::vector<ChordSpec>& chords)
{
    juce::Array<juce::var> barList, staffBarList;

    for (const auto& bar : bars)
    {
        barList.add (makeObject ({ { "barNumber", bar.number }, { "length", bar.length } }));

        // A bar without chords still gets an empty list. A chord whose bar number is not among the
        // bars is silently dropped.
        juce::Array<juce::var> chordList;
        for (const auto& chord : chords)
            if (chord.bar == bar.number)
                chordList.add (makeChord (chord));

        staffBarList.add (makeObject ({ { "barNumber", bar.number }, { "chordList", chordList } }));
    }

    juce::Array<juce::var> staffList;
    staffList.add (makeObject ({ { "staffNum", 1 }, { "staffBarList", staffBarList } }));

    return makeObject ({ { "barList", barList }, { "staffList", staffList } });
}

inline std::vector<BarSpec> fourFourBars (int count, int first = 1)
{
    std::vector<BarSpec> bars;
    // A count of 2 from bar 5 gives bars 5 and 6; a count of 0 gives no bars.
    for (int i = 0; i < count; ++i)
        bars.push_back ({ first + i, 1024 });
    return bars;
}

inline Score loadScore (const juce::var& reply)
{
    Score score;
    // The loader works on the local score by reference, and the filled score is then returned by
    // value.
    ScoreLoader (score).load (reply);
    return score;
}
} // namespace otq::test
