#pragma once

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <vector>

namespace nox
{
// The waveform of one audio file as a peak cache: the magnitude of every sample averaged over
// the channels, one value per sample up to `maxPeaks` samples; beyond that each value is the
// largest of a block of 2, 4, 8 … samples, so that the cache never holds more than `maxPeaks`
// values, however long the file. The file is decoded in blocks, never whole. A paint takes for
// each column the largest value its sample range touches, so it costs with the width drawn,
// not with the file's length.
class AudioWaveformBuffer
{
public:
    AudioWaveformBuffer();

    void clear();

    // Decodes the file (WAV, AIFF, FLAC, Ogg Vorbis) into the cache; false, with the cache
    // clear, for anything but a regular file one of those formats reads with at least one
    // sample. Slow for a long file: run it off the message thread. It stops early, returning
    // false, once `cancelled` (when given) is set.
    bool loadFromFile (const juce::File& file, const std::atomic<bool>* cancelled = nullptr);

    // A filled envelope symmetric about the area's middle line; magnitude 1.0 reaches 45 % of
    // the height above and below it. Nothing without data or in an area under 2 × 2 px.
    void drawWaveform (juce::Graphics& g, juce::Rectangle<int> area, juce::Colour colour) const;

    bool getHasData() const { return hasData; }
    juce::int64 getNumSamples() const { return numSamples; }
    double getSampleRate() const { return sampleRate; }
    // Source samples per cached value: 1 up to `maxPeaks` samples, else a power of two.
    juce::int64 getSamplesPerPeak() const { return samplesPerPeak; }
    size_t getNumPeaks() const { return peaks.size(); }

    // The largest averaged magnitude of the samples [first, end), as far as the cache tells.
    float peakOver (juce::int64 first, juce::int64 end) const;

    static constexpr juce::int64 maxPeaks = 4194304;

private:
    juce::AudioFormatManager formats;
    std::vector<float> peaks;
    juce::int64 numSamples = 0;
    juce::int64 samplesPerPeak = 1;
    double sampleRate = 0.0;
    bool hasData = false;
};
} // namespace nox
