#include "standin/score/NoteSpelling.h"

#include <array>
#include <cstdlib>

namespace standin
{
namespace
{
constexpr std::array<int, 7> spellingSemitoneFromC { 0, 2, 4, 5, 7, 9, 11 };
constexpr std::array<const char*, 7> spellingLetterFromC { "C", "D", "E", "F", "G", "A", "B" };

// Tonics of the keys from seven flats to seven sharps.
constexpr std::array<const char*, 15> spellingMajorTonics { "Cb", "Gb", "Db", "Ab", "Eb", "Bb", "F", "C",
                                                            "G", "D", "A", "E", "B", "F#", "C#" };
constexpr std::array<const char*, 15> spellingMinorTonics { "Ab", "Eb", "Bb", "F", "C", "G", "D", "A",
                                                            "E", "B", "F#", "C#", "G#", "D#", "A#" };

int spellingFloorDiv (int a, int b)
{
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}
} // namespace

int NoteSpelling::naturalPitch (int diatonicPitch)
{
    const int octave = spellingFloorDiv (diatonicPitch, 7);
    const int step = diatonicPitch - 7 * octave;
    return 12 * octave + spellingSemitoneFromC[(size_t) step];
}

int NoteSpelling::diatonicWithSharps (int pitch)
{
    static constexpr std::array<int, 12> stepOfPitchClass { 0, 0, 1, 1, 2, 3, 3, 4, 4, 5, 5, 6 };
    const int octave = spellingFloorDiv (pitch, 12);
    return 7 * octave + stepOfPitchClass[(size_t) (pitch - 12 * octave)];
}

int NoteSpelling::accidental (const ScoreModel::Note& note)
{
    return note.pitch - naturalPitch (note.diatonicPitch);
}

juce::String NoteSpelling::name (const ScoreModel::Note& note)
{
    const int octave = spellingFloorDiv (note.diatonicPitch, 7);
    const int step = note.diatonicPitch - 7 * octave;
    const int acc = accidental (note);
    juce::String text (spellingLetterFromC[(size_t) step]);
    if (acc > 0)
        text << juce::String::repeatedString ("#", acc);
    else if (acc < 0)
        text << juce::String::repeatedString ("b", -acc);
    return text + juce::String (octave - 1);
}

bool NoteSpelling::transpose (ScoreModel::Note& note, int degree, int typeCode, bool keepDoubleAccidentals)
{
    const int steps = std::abs (degree);
    const int simple = steps % 7;
    const bool perfectBased = simple == 0 || simple == 3 || simple == 4;
    int change = 0;
    if (perfectBased && typeCode >= 4 && typeCode <= 6)
        change = typeCode - 5;
    else if (! perfectBased && typeCode >= 3 && typeCode <= 6)
        change = typeCode == 6 ? 1 : typeCode - 5;
    else
        return false;

    const int size = 12 * (steps / 7) + spellingSemitoneFromC[(size_t) simple] + change;
    note.pitch += degree < 0 ? -size : size;
    note.diatonicPitch += degree;

    if (! keepDoubleAccidentals)
    {
        while (accidental (note) > 1)
            ++note.diatonicPitch;
        while (accidental (note) < -1)
            --note.diatonicPitch;
    }
    return true;
}

juce::String NoteSpelling::keyText (int sharps, bool major)
{
    if (sharps < -7 || sharps > 7)
        return {};
    return juce::String ((major ? spellingMajorTonics : spellingMinorTonics)[(size_t) (sharps + 7)])
           + (major ? " major" : " minor");
}

bool NoteSpelling::sharpsOfKeyText (const juce::String& text, bool major, int& sharps)
{
    const auto& tonics = major ? spellingMajorTonics : spellingMinorTonics;
    const auto tonic = text.upToFirstOccurrenceOf (" ", false, false);
    const auto mode = text.fromFirstOccurrenceOf (" ", false, false);
    if (mode.isNotEmpty() && mode != (major ? "major" : "minor"))
        return false;
    for (size_t i = 0; i < tonics.size(); ++i)
        if (tonic == tonics[i])
        {
            sharps = (int) i - 7;
            return true;
        }
    return false;
}
} // namespace standin
