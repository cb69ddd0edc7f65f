#pragma once

#include "products/tzq/FingeringCalculator.h"

#include <vector>

namespace tzq::test
{
inline constexpr const char* standardTuning = "64,59,55,50,45,40";
inline constexpr const char* dropDTuning = "64,59,55,50,45,38";

// A state with the tuning and a CHORD child holding the pitches.
inline State makeState (const juce::String& tuning, const std::vector<int>& pitches)
{
    State state;
    state.getTree().setProperty (State::guitarTuning, tuning, nullptr);

    juce::StringArray texts;
    for (auto pitch : pitches)
        texts.add (juce::String (pitch));

    Chord chord;
    chord.getTree().setProperty (Chord::pitchList, texts.joinIntoString (","), nullptr);
    state.setChord (chord);
    return state;
}

inline std::vector<Fingering> variationsFor (const juce::String& tuning, const std::vector<int>& pitches)
{
    auto state = makeState (tuning, pitches);
    return FingeringCalculator (state).calculateVariations (state.getChord());
}

// The fret each string sounds at, string 6 first, -1 for a muted string: read back from what the
// fingering sounds, so that any barre, spot or mark reaches the same numbers.
inline FingeringCalculator::Frets fretsOf (const Fingering& fingering, const GuitarTuning& tuning)
{
    FingeringCalculator::Frets frets {};
    for (int i = 0; i < 6; ++i)
    {
        const auto stringNumber = 6 - i;
        const auto pitch = fingering.getMidiPitchForStringOp (stringNumber, tuning);
        frets[(size_t) i] = pitch ? *pitch - tuning.getOpenStringMidiPitch (stringNumber) : -1;
    }
    return frets;
}
} // namespace tzq::test
