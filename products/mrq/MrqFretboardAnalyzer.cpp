/*
 * Works out the bass note of the current fingering. Each unmuted string's fret is added to its
 * open MIDI number, the lowest sum wins, and its name without octave is respelled to suit the
 * chord name. String numbers start at 1 and the pitch table at 0, so string n is read at n - 1.
 */
#include "products/mrq/MrqFretboardAnalyzer.h"

#include "engine/music/Pitch.h"

#include <algorithm>
#include <span>

namespace mrq
{
namespace
{
constexpr int stringCount = 4;

struct Respelling
{
    const char* from;
    const char* to;
};

constexpr Respelling toFlats[] { { "A#", "Bb" }, { "D#", "Eb" }, { "G#", "Ab" },
                                 { "C#", "Db" }, { "F#", "Gb" }, { "B", "Cb" } };

constexpr Respelling toSharps[] { { "Bb", "A#" }, { "Eb", "D#" }, { "Ab", "G#" }, { "Db", "C#" },
                                  { "Gb", "F#" }, { "Cb", "B" },  { "Fb", "E" } };

// Only the start of the name counts, so "Bbm7" and "Fm" are flat while "F#m" is not.
bool isFlatContext (const juce::String& chordName)
{
    if (chordName.startsWith ("F") && ! chordName.startsWith ("F#"))
        return true;
    for (const char* root : { "Bb", "Eb", "Ab", "Db", "Gb", "Cb" })
        if (chordName.startsWith (root))
            return true;
    return false;
}
} // namespace

MrqFretboardAnalyzer::MrqFretboardAnalyzer (MrqState stateToRead) : state (std::move (stateToRead))
{
    // The order has to follow the string numbers, string 1 first, because deduceBassNote indexes
    // by them.
    const char* openStrings[stringCount] { "A3", "D3", "G2", "C2" };
    for (int i = 0; i < stringCount; ++i)
        openStringMidi[(size_t) i] = music::Pitch::fromString (openStrings[i]).getMidiNumber();
}

std::optional<int> MrqFretboardAnalyzer::findSoundingFretNumberForString (int stringNumber) const
{
    const auto fingering = state.getFingering();
    if (fingering.getStringMode (stringNumber) == MrqFingering::Muted)
        return std::nullopt;

    int fret = 0;
    // Of several spots on one string the highest sounds: frets 1 and 3 give 3.
    for (const auto& spot : fingering.getSpots())
        if (spot.stringNumber == stringNumber)
            fret = std::max (fret, spot.fretNumber);
    return fret;
}

MrqFingering::BassNote MrqFretboardAnalyzer::deduceBassNote() const
{
    std::optional<int> lowestPitch;
    int lowestFret = 0;

    for (int stringNumber = 1; stringNumber <= stringCount; ++stringNumber)
    {
        const auto fret = findSoundingFretNumberForString (stringNumber);
        if (! fret.has_value())
            continue;

        const auto pitch = openStringMidi[(size_t) (stringNumber - 1)] + *fret;
        // The strict comparison keeps the earlier string on a tie. With C2 stopped at fret 7 and
        // the rest open, strings 3 and 4 both sound G2, and the result is fret 0.
        if (! lowestPitch.has_value() || pitch < *lowestPitch)
        {
            lowestPitch = pitch;
            lowestFret = *fret;
        }
    }

    if (! lowestPitch.has_value())
        return { music::Pitch::fromMidiNumber (openStringMidi[3]).toStringNoOctave(), 4 };

    return { correctEnharmonic (music::Pitch::fromMidiNumber (*lowestPitch).toStringNoOctave()), lowestFret };
}

juce::String MrqFretboardAnalyzer::correctEnharmonic (const juce::String& noteName) const
{
    // The first match is returned and not looked up again: "A#" becomes "Bb" under an "Eb" chord,
    // and "Bb" becomes "A#" under an "E" chord.
    const auto table = isFlatContext (state.getFingering().getChordName()) ? std::span<const Respelling> (toFlats)
                                                                            : std::span<const Respelling> (toSharps);
    for (const auto& entry : table)
        if (noteName == entry.from)
            return entry.to;
    return noteName;
}
} // namespace mrq
