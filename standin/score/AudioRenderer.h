#pragma once

#include "standin/score/ScoreModel.h"

#include <vector>

namespace standin
{
// What the host's audio export writes, simulated: the notes of some staves as sine tones,
// stereo, over the whole score's playing time, written as a real AIFF or WAV file (libsndfile)
// or MP3 file (LAME), so that the application's handling of real files can be checked.
class AudioRenderer
{
public:
    // The host's option texts; false for any other. "Default" is 44.1 kHz, 24-bit, 320 kbps.
    static bool parseSampleRate (const juce::String& text, int& sampleRate);
    static bool parseBitDepth (const juce::String& text, int& bitDepth); // 32: floating point
    static bool parseBitRate (const juce::String& text, int& kbps);

    // Interleaved stereo samples of the staves' notes; every note a sine from its start to its
    // end as the score's tempo places them.
    static std::vector<float> render (const ScoreModel& model, const std::vector<int>& staves, int sampleRate);

    // AIFF, or WAV for a name ending ".wav"; 16- or 24-bit integers, 32-bit floating point.
    static bool writePcm (const juce::File& file, const std::vector<float>& samples, int sampleRate, int bitDepth);
    static bool writeMp3 (const juce::File& file, const std::vector<float>& samples, int sampleRate, int kbps);
};
} // namespace standin
