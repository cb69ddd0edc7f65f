/*
 * Converts a tuning between its six MIDI pitches and comma-separated text, and reads or changes
 * one string at a time. Parsing and the setter share one range check, so the stored pitches stay
 * within 0..127.
 */
#include "products/tzq/GuitarTuning.h"

namespace tzq
{
namespace
{
bool isMidiPitch (int pitch)
{
    return pitch >= 0 && pitch <= 127;
}
} // namespace

GuitarTuning GuitarTuning::fromString (const juce::String& text)
{
    const auto pieces = juce::StringArray::fromTokens (text, ",", "");
    // Empty text yields no tokens, so it ends here as standard tuning.
    if (pieces.size() != numStrings)
        return {};

    GuitarTuning tuning;
    for (int i = 0; i < numStrings; ++i)
    {
        const auto pitch = pieces[i].getIntValue();
        // One bad pitch discards those already read: "62,59,200,50,45,40" gives standard tuning,
        // not a mix.
        if (! isMidiPitch (pitch))
            return {};
        tuning.pitches[(size_t) i] = pitch;
    }
    return tuning;
}

juce::String GuitarTuning::toString() const
{
    juce::StringArray texts;
    for (auto pitch : pitches)
        texts.add (juce::String (pitch));
    return texts.joinIntoString (",");
}

int GuitarTuning::getOpenStringMidiPitch (int stringNumber) const
{
    if (stringNumber < 1 || stringNumber > numStrings)
        return 0;
    return pitches[(size_t) (stringNumber - 1)];
}

void GuitarTuning::setOpenStringMidiPitch (int stringNumber, int midiPitch)
{
    if (stringNumber < 1 || stringNumber > numStrings || ! isMidiPitch (midiPitch))
        return;
    pitches[(size_t) (stringNumber - 1)] = midiPitch;
}

int GuitarTuning::getOpenStringMidiPitchLowToHigh (int index) const
{
    if (index < 0 || index >= numStrings)
        return 0;
    // Index 0 becomes string 6 - 0 = 6, index 5 string 1.
    return getOpenStringMidiPitch (numStrings - index);
}
} // namespace tzq
