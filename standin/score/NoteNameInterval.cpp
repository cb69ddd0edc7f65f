#include "standin/score/NoteNameInterval.h"

#include <array>
#include <cstdlib>

namespace standin
{
namespace
{
constexpr std::array<int, 7> intervalSemitoneFromC { 0, 2, 4, 5, 7, 9, 11 };
} // namespace

bool NoteNameInterval::parse (const juce::String& text, Name& name)
{
    const auto word = text.trim().upToFirstOccurrenceOf (" ", false, false);
    if (word.isEmpty())
        return false;
    const int letter = juce::String ("CDEFGAB").indexOfChar (word[0]);
    if (letter < 0)
        return false;
    name.step = letter;
    int i = 1;
    for (; i < word.length() && (word[i] == '#' || word[i] == 'b'); ++i)
        name.accidentals += word[i] == '#' ? 1 : -1;
    const auto rest = word.substring (i);
    name.hasOctave = rest.isNotEmpty();
    if (name.hasOctave)
    {
        if (! rest.trimCharactersAtStart ("-").containsOnly ("0123456789"))
            return false;
        name.octave = rest.getIntValue();
    }
    return true;
}

bool NoteNameInterval::calculate (const juce::String& fromText, const juce::String& toText, bool upward, int& degree,
                                  int& typeCode)
{
    Name from, to;
    if (! parse (fromText, from) || ! parse (toText, to))
        return false;

    auto diatonic = [] (const Name& n) { return 7 * n.octave + n.step; };
    auto midi = [] (const Name& n) { return 12 * n.octave + intervalSemitoneFromC[(size_t) n.step] + n.accidentals; };

    if (! (from.hasOctave && to.hasOctave))
    {
        to.octave = from.octave;
        if (upward && to.step < from.step)
            ++to.octave;
        else if (! upward && to.step > from.step)
            --to.octave;
    }

    degree = diatonic (to) - diatonic (from);
    const int steps = std::abs (degree);
    const int simple = steps % 7;
    const int semitones = degree < 0 || (degree == 0 && ! upward) ? midi (from) - midi (to) : midi (to) - midi (from);
    const int change = semitones - (12 * (steps / 7) + intervalSemitoneFromC[(size_t) simple]);
    const bool perfectBased = simple == 0 || simple == 3 || simple == 4;
    if (perfectBased && change >= -1 && change <= 1)
        typeCode = 5 + change;
    else if (! perfectBased && change >= -2 && change <= 1)
        typeCode = change == 1 ? 6 : 5 + change;
    else
        return false;
    return true;
}
} // namespace standin
