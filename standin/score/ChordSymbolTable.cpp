#include "standin/score/ChordSymbolTable.h"

#include <algorithm>
#include <cstring>
#include <set>

namespace standin
{
namespace
{
struct ChordTableSuffix
{
    const char* token;
    std::vector<int> removes; // intervals above the root taken out of the chord
    std::vector<int> adds;    // and put in
};

// The host's suffix texts with the intervals they stand for, over a major triad (0, 4, 7).
const std::vector<ChordTableSuffix>& chordTableSuffixes()
{
    static const std::vector<ChordTableSuffix> table {
        { "maj", {}, {} },
        { "minor", { 4 }, { 3 } },
        { "min", { 4 }, { 3 } },
        { "m", { 4 }, { 3 } },
        { "dim", { 4, 7 }, { 3, 6 } },
        { "aug", { 7 }, { 8 } },
        { "5", { 4 }, {} },
        { "7", {}, { 10 } },
        { "maj7", {}, { 11 } },
        { "min7", { 4 }, { 3, 10 } },
        { "m7", { 4 }, { 3, 10 } },
        { "dim7", { 4, 7 }, { 3, 6, 9 } },
        { "halfdim", { 4, 7 }, { 3, 6, 10 } },
        { "9", {}, { 10, 14 } },
        { "maj9", {}, { 11, 14 } },
        { "dim9", { 4, 7 }, { 3, 6, 9, 14 } },
        { "11", {}, { 10, 14, 17 } },
        { "maj11", {}, { 11, 14, 17 } },
        { "dim11", { 4, 7 }, { 3, 6, 9, 14, 17 } },
        { "13", {}, { 10, 14, 21 } },
        { "maj13", {}, { 11, 14, 21 } },
        { "dim13", { 4, 7 }, { 3, 6, 9, 14, 21 } },
        { "b5", { 7 }, { 6 } },
        { "#5", { 7 }, { 8 } },
        { "b6", {}, { 8 } },
        { "6", {}, { 9 } },
        { "b9", {}, { 13 } },
        { "#9", {}, { 15 } },
        { "#4", {}, { 6 } },
        { "#11", {}, { 18 } },
        { "b13", {}, { 20 } },
        { "add2", {}, { 2 } },
        { "add4", {}, { 5 } },
        { "add9", {}, { 14 } },
        { "add13", {}, { 21 } },
        { "6/9", {}, { 9, 14 } },
        { "add6/9", {}, { 9, 14 } },
        { "sus2", { 3, 4 }, { 2 } },
        { "sus4", { 3, 4 }, { 5 } },
        { "sus9", { 3, 4 }, { 14 } },
        { "sus2/4", { 3, 4 }, { 2, 5 } },
        { "omit3", { 3, 4 }, {} },
        { "omit5", { 6, 7, 8 }, {} },
        // An altered dominant: flat and sharp ninth, sharp eleventh, flat thirteenth, no fifth.
        { "alt", { 7 }, { 13, 15, 18, 20 } },
    };
    return table;
}

struct ChordTableNote
{
    int chromatic = 0, diatonic = 0; // in the octave from C3
};

// A letter A to G and at most one accidental at the start of text; the characters read.
int readChordTableNote (const juce::String& text, ChordTableNote& note)
{
    static const juce::String letters ("CDEFGAB");
    static const int naturals[] { 0, 2, 4, 5, 7, 9, 11 };
    if (text.isEmpty())
        return 0;
    const auto letter = letters.indexOfChar (text[0]);
    if (letter < 0)
        return 0;
    note.diatonic = 28 + letter;
    note.chromatic = 48 + naturals[letter];
    if (text[1] == '#' || text[1] == 'b')
    {
        note.chromatic += text[1] == '#' ? 1 : -1;
        return 2;
    }
    return 1;
}
} // namespace

std::optional<ScoreModel::ChordFacts> ChordSymbolTable::read (const juce::String& name)
{
    auto rest = name.trim();
    ChordTableNote root;
    const auto used = readChordTableNote (rest, root);
    if (used == 0)
        return {};
    rest = rest.substring (used);

    std::set<int> intervals { 0, 4, 7 };
    juce::StringArray suffixes;
    ChordTableNote bass = root;
    while (rest.isNotEmpty())
    {
        if (rest[0] == ' ' || rest[0] == '(' || rest[0] == ')')
        {
            rest = rest.substring (1);
            continue;
        }
        if (rest[0] == '/')
        {
            ChordTableNote slash;
            if (const auto n = readChordTableNote (rest.substring (1), slash); n > 0 && rest.length() == n + 1)
            {
                bass = slash;
                if (bass.chromatic > root.chromatic)
                {
                    bass.chromatic -= 12;
                    bass.diatonic -= 7;
                }
                break;
            }
        }
        const ChordTableSuffix* longest = nullptr;
        for (const auto& suffix : chordTableSuffixes())
            if (rest.startsWith (suffix.token) && (longest == nullptr || std::strlen (suffix.token) > std::strlen (longest->token)))
                longest = &suffix;
        if (longest == nullptr)
            return {};
        for (auto interval : longest->removes)
            intervals.erase (interval);
        intervals.insert (longest->adds.begin(), longest->adds.end());
        suffixes.add (longest->token);
        rest = rest.substring ((int) std::strlen (longest->token));
    }

    std::vector<int> pitches;
    for (auto interval : intervals)
        pitches.push_back (root.chromatic + interval % 12);
    std::sort (pitches.begin(), pitches.end());
    pitches.erase (std::unique (pitches.begin(), pitches.end()), pitches.end());
    if (bass.chromatic != root.chromatic)
        pitches.insert (pitches.begin(), bass.chromatic);

    ScoreModel::ChordFacts facts;
    facts.chromaticRoot = root.chromatic;
    facts.diatonicRoot = root.diatonic;
    facts.chromaticBass = bass.chromatic;
    facts.diatonicBass = bass.diatonic;
    facts.suffixes = suffixes;
    facts.closePositionPitches = pitches;
    return facts;
}
} // namespace standin
