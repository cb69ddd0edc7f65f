/*
 * Works out how far a flute's key lies from the F#4 reference and which notes the tablature can
 * use. The distance is split into an interval within octave 4 and a count of whole octaves.
 */
#include "products/sdq/FluteKey.h"

#include "engine/music/Utils.h"

namespace sdq
{
FluteKey::FluteKey (const juce::String& keyText) : text (keyText.isEmpty() ? juce::String ("F#") : keyText)
{
}

FluteKey::TransposeIntervalInfo FluteKey::getTransposeIntervalInfo (TransposeDirection direction) const
{
    const auto tab = music::Pitch::fromString (tablatureReference);
    auto key = music::Pitch::fromString (text);
    // Without an octave the key is taken as in octave 4, so it moves by no whole octave.
    const bool hasOctave = text.containsAnyOf ("0123456789");
    const int octave = hasOctave ? key.getOctave() : 4;
    // "G3" is compared as G4, a semitone from F#4, and its lower octave is reported as
    // concertOctaves = -1.
    key.setOctave (4);

    TransposeIntervalInfo info;
    // The argument order sets the direction; any value other than NakaiTab takes the concert way.
    info.interval = direction.getValue() == TransposeDirection::NakaiTab ? music::Interval::fromPitchDistance (key, tab)
                                                               : music::Interval::fromPitchDistance (tab, key);
    info.concertOctaves = octave - 4;
    return info;
}

FluteKey::PlayableNotesInfo FluteKey::getPlayableNotesInfo() const
{
    const auto lowest = music::Pitch::fromString (tablatureReference);
    music::Interval tenth { 10, music::Interval::Type::Undefined };
    tenth.setTypeSafe (music::Interval::Type::Maj);

    PlayableNotesInfo info;
    info.lowestPitch = lowest.getMidiNumber();
    // A major tenth is 16 semitones, so 66 gives 82.
    info.highestPitch = music::Utils::transposePitchByInterval (lowest, tenth).getMidiNumber();
    info.uncomfortablePitches.add (info.lowestPitch + 1);
    return info;
}
} // namespace sdq
