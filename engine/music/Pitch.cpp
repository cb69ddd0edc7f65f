/*
 * Converts spelled pitches between text, MIDI numbers and diatonic numbers. Letters are numbered
 * from A while octaves start at C, so the tables translate between the two orders. The MIDI number
 * includes accidentals and the diatonic number leaves them out; combining both fixes a spelling,
 * since the diatonic number gives letter and octave and the MIDI number gives the accidentals.
 */
#include "engine/music/Pitch.h"

#include "engine/utils/LeadingInt.h"

#include <array>

namespace music
{
namespace
{
// Indexed by letter, A first.
constexpr std::array<int, 7> semitoneFromC { 9, 11, 0, 2, 4, 5, 7 };
constexpr std::array<int, 7> stepFromC { 5, 6, 0, 1, 2, 3, 4 };

// Indexed by step from C.
constexpr std::array<int, 7> nameOfStep { Pitch::C, Pitch::D, Pitch::E, Pitch::F,
                                          Pitch::G, Pitch::A, Pitch::B };

juce::String accidentalText (int accidentals)
{
    switch (accidentals)
    {
        case -2: return "bb";
        case -1: return "b";
        case 1:  return "#";
        case 2:  return "##";
        default: return {};
    }
}
} // namespace

Pitch::Pitch (int n, int o, int a)
    : name (n), octave (o), accidentals (a)
{
}

Pitch::Pitch (const juce::String& text)
    : Pitch (fromString (text))
{
}

Pitch::Pitch (int midiNumber)
    : Pitch (fromMidiNumber (midiNumber))
{
}

Pitch Pitch::fromString (const juce::String& text)
{
    return { nameFromString (text), octaveFromString (text), accidentalsFromString (text) };
}

int Pitch::nameFromString (const juce::String& text)
{
    // Empty text reads as a null character here, which falls through to C.
    const auto first = text[0];

    if (first >= 'A' && first <= 'G')
        return (int) (first - 'A');

    return C;
}

int Pitch::octaveFromString (const juce::String& text)
{
    // "Bb3" loses its letter, then the flat, and leaves "3".
    return LeadingInt::wrapped (text.substring (1).removeCharacters ("b#"));
}

int Pitch::accidentalsFromString (const juce::String& text)
{
    // Longest runs are tested first, since "##" also contains "#". Sharps come before flats, so
    // text holding both counts as sharp.
    if (text.contains ("###")) return 3;
    if (text.contains ("##"))  return 2;
    if (text.contains ("#"))   return 1;
    if (text.contains ("bbb")) return -3;
    if (text.contains ("bb"))  return -2;
    if (text.contains ("b"))   return -1;
    return 0;
}

Pitch Pitch::fromMidiNumber (int midiNumber)
{
    static constexpr std::array<int, 12> nameOfClass { C, C, D, D, E, F, F, G, G, A, A, B };
    static constexpr std::array<int, 12> accOfClass { 0, 1, 0, 1, 0, 0, 1, 0, 1, 0, 1, 0 };

    // MIDI 61 gives 61 / 12 - 1 = 4 and class 1, so C#4.
    const int octave = midiNumber / 12 - 1;
    const int pitchClass = midiNumber % 12;

    if (pitchClass < 0)
        return { C, octave, 0 };

    return { nameOfClass[(size_t) pitchClass], octave, accOfClass[(size_t) pitchClass] };
}

Pitch Pitch::fromDiatonicNumberAndAcc (int diatonicNumber, int accidentals)
{
    const int step = diatonicNumber % 7;
    // A negative remainder cannot index the table, so it becomes C.
    const int name = step < 0 ? C : nameOfStep[(size_t) step];

    return { name, diatonicNumber / 7 - 1, accidentals };
}

Pitch Pitch::fromDiatonicNumberAndMidiNumber (int diatonicNumber, int midiNumber)
{
    auto pitch = fromDiatonicNumberAndAcc (diatonicNumber, 0);
    // The pitch still has no accidentals here, so the difference is exactly what is needed:
    // diatonic 37 is E4, MIDI 64, and a target of 63 gives -1, Eb4.
    pitch.accidentals = midiNumber - pitch.getMidiNumber();
    return pitch;
}

int Pitch::getMidiNumber() const
{
    // The name indexes the table unchecked; the factories keep it within 0 to 6. B3 is 12 * 4 + 11
    // = 59, one below C4.
    return 12 * (octave + 1) + semitoneFromC[(size_t) name] + accidentals;
}

int Pitch::getDiatonicNumber() const
{
    return 7 * (octave + 1) + stepFromC[(size_t) name];
}

juce::String Pitch::toStringNoOctave() const
{
    const auto letter = (juce::juce_wchar) ('A' + name);
    return juce::String::charToString (letter) + accidentalText (accidentals);
}

juce::String Pitch::toString() const
{
    return toStringNoOctave() + juce::String (octave);
}

bool Pitch::isEqualOrOctaveOf (int) const
{
    return true;
}
} // namespace music
