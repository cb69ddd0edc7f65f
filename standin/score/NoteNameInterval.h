#pragma once

#include <juce_core/juce_core.h>

namespace standin
{
// The interval between two note names, as `Sibelius.CalculateDegree` and
// `Sibelius.CalculateInterval` answer it: a zero-based signed degree (1 a second up, -2 a
// third down) and the host's interval-type code that `NoteRest.Transpose` takes. A name is a
// letter A to G, any number of "#" or "b", and an optional octave ("C#", "Bb3"); what follows
// a space is left out, so a key's text ("Eb major") names its tonic.
class NoteNameInterval
{
public:
    // False when a name cannot be read, or the interval has no code (beyond augmented or
    // diminished). With an octave in both names the degree is their real distance; otherwise
    // the second name is the nearest one in the asked direction (the same letter a unison).
    static bool calculate (const juce::String& from, const juce::String& to, bool upward, int& degree, int& typeCode);

private:
    struct Name
    {
        int step = 0; // C 0 .. B 6
        int accidentals = 0;
        bool hasOctave = false;
        int octave = 4;
    };
    static bool parse (const juce::String& text, Name& name);
};
} // namespace standin
