/*
 * Checks how a bass note is deduced from a fingering and how note names are spelled to suit the
 * chord name. The helpers put a fingering into a state, and an analyzer built on that state
 * answers the questions. A deduced note depends on both halves: the sounding frets pick the string
 * and fret, then the chord name decides between sharp and flat spelling.
 */
#include "products/mrq/MrqFretboardAnalyzer.h"

#include "engine/music/Pitch.h"

#include <gtest/gtest.h>

namespace mrq
{
namespace
{
namespace mrq_fretboard_analyzer_test
{
namespace
{
// Callers pass the result on as a temporary, and some analyzers are still asked after it is gone,
// so the analyzer has to hold the state itself and not a reference to it.
MrqState stateWith (const MrqFingering& fingering)
{
    MrqState state;
    state.setFingering (fingering);
    return state;
}

MrqFingering withSpots (std::initializer_list<std::pair<int, int>> spots,
                        std::initializer_list<int> mutedStrings = {}, juce::String name = {},
                        std::initializer_list<int> openStrings = {})
{
    MrqFingering f;
    f.setChordName (name);
    for (const auto& [stringNumber, fret] : spots)
        f.addOrUpdateSpot (stringNumber, fret, std::nullopt);
    for (auto stringNumber : mutedStrings)
        f.setStringMode (stringNumber, MrqFingering::Muted);
    // Open marks are set after the mutes, so a string named in both lists ends up open.
    for (auto stringNumber : openStrings)
        f.setStringMode (stringNumber, MrqFingering::Open);
    return f;
}

TEST (MrqFretboardAnalyzer, DeducesTheLowestSoundingNote)
{
    // A string counts at its highest spot, or at fret 0 without one, and muted strings drop out.
    // With strings 4 and 3 muted and spots at frets 3 and 5 on string 2, that string sounds at
    // fret 5, a G. With no string left, the answer is C at 4, whatever spots there are.
    const struct
    {
        const char* what;
        MrqFingering fingering;
        MrqFingering::BassNote expected;
    } cases[] = {
        { "open C string is lowest", withSpots ({ { 2, 3 }, { 2, 5 } }), { "C", 0 } },
        { "C and G muted: D string at its highest spot", withSpots ({ { 2, 3 }, { 2, 5 } }, { 4, 3 }), { "G", 5 } },
        { "all muted: C at fret line 4", withSpots ({ { 1, 2 } }, { 1, 2, 3, 4 }, "Bb7"), { "C", 4 } },
        { "C string stopped", withSpots ({ { 4, 1 } }), { "C#", 1 } },
        { "C string stopped in a flat key", withSpots ({ { 4, 1 } }, {}, "Db"), { "Db", 1 } },
        { "equal pitches keep the higher string", withSpots ({ { 3, 2 }, { 2, 7 } }, { 4, 1 }), { "A", 2 } },
        { "an open mark still sounds", withSpots ({}, { 4 }, "", { 3 }), { "G", 0 } },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (MrqFretboardAnalyzer (stateWith (c.fingering)).deduceBassNote(), c.expected) << c.what;
    }
}

TEST (MrqFretboardAnalyzer, SoundingFretPerString)
{
    // String 1 gets fret 7 before fret 2, so the 7 shows that the highest spot counts and not the
    // latest. A muted string gives no value, which is distinct from the 0 of an open one.
    const MrqFretboardAnalyzer analyzer (stateWith (withSpots ({ { 1, 7 }, { 1, 2 }, { 2, 4 } }, { 3 })));
    EXPECT_EQ (analyzer.findSoundingFretNumberForString (1), 7);
    EXPECT_EQ (analyzer.findSoundingFretNumberForString (2), 4);
    EXPECT_EQ (analyzer.findSoundingFretNumberForString (3), std::nullopt);
    EXPECT_EQ (analyzer.findSoundingFretNumberForString (4), 0);
}

TEST (MrqFretboardAnalyzer, ReadsTheStateWhenAsked)
{
    MrqState state;
    const MrqFretboardAnalyzer analyzer (state);
    EXPECT_EQ (analyzer.deduceBassNote(), (MrqFingering::BassNote { "C", 0 }));

    state.setFingering (withSpots ({}, { 4, 3, 2, 1 }));
    EXPECT_EQ (analyzer.deduceBassNote(), (MrqFingering::BassNote { "C", 4 }));
}

TEST (MrqFretboardAnalyzer, SpellsAfterTheChordName)
{
    // The start of the chord name picks the spelling. Pitch 58 is Bb under "Bb7" but A# under
    // "B7". A plain F counts as a flat key while "F#m" does not, so the sign after the letter
    // matters, and so does case: "fm" gets C#.
    const struct
    {
        const char* chordName;
        int pitch;
        const char* expected;
    } cases[] = {
        { "Bb7", 58, "Bb" }, { "B7", 58, "A#" }, { "F", 59, "Cb" },  { "F#m", 59, "B" },
        { "fm", 61, "C#" },  { "Ebmaj7", 61, "Db" }, { "Gb", 54, "Gb" }, { "", 56, "G#" },
        { "Cm", 60, "C" },   { "Abm", 63, "Eb" }, { "Cb", 66, "Gb" }, { "E", 63, "D#" },
    };

    for (const auto& c : cases)
    {
        MrqFingering f;
        f.setChordName (c.chordName);
        const MrqFretboardAnalyzer analyzer (stateWith (f));
        EXPECT_EQ (analyzer.correctEnharmonic (music::Pitch::fromMidiNumber (c.pitch).toStringNoOctave()), c.expected)
            << c.chordName << " " << c.pitch;
    }
}

TEST (MrqFretboardAnalyzer, RespellsFlatNamesOutsideFlatKeys)
{
    MrqFingering f;
    f.setChordName ("D");
    const MrqFretboardAnalyzer analyzer (stateWith (f));
    // Flat names change to their sharp or natural equivalents here, while E# stays as it is
    // although it sounds like F.
    const std::pair<const char*, const char*> cases[] { { "Bb", "A#" }, { "Cb", "B" }, { "Fb", "E" },
                                                        { "E#", "E#" }, { "B", "B" } };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ (analyzer.correctEnharmonic (name), expected) << name;
}
} // namespace
} // namespace mrq_fretboard_analyzer_test
} // namespace
} // namespace mrq
