#include "products/nox/editor/AudioWaveformBuffer.h"

#include "engine/platform/RegularFileStream.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace nox
{
namespace
{
// No format codes more samples per byte than this: FLAC's longest block of one repeated
// value, 65535 samples, takes a dozen bytes; a Vorbis packet of a byte or two gives at most
// 4096 samples.
constexpr juce::int64 mostCompressedSamplesPerByte = 8192;

// The most samples per channel a file of that size can hold in the reader's format.
juce::int64 mostSamplesHeld (const juce::AudioFormatReader& reader, juce::int64 fileBytes)
{
    const auto format = reader.getFormatName();
    if (format == "WAV file" || format == "AIFF file")
    {
        const auto bytesPerFrame = static_cast<juce::int64> (reader.numChannels) * ((reader.bitsPerSample + 7) / 8);
        return fileBytes / std::max<juce::int64> (1, bytesPerFrame);
    }

    return fileBytes > std::numeric_limits<juce::int64>::max() / mostCompressedSamplesPerByte
               ? std::numeric_limits<juce::int64>::max()
               : fileBytes * mostCompressedSamplesPerByte;
}
} // namespace

AudioWaveformBuffer::AudioWaveformBuffer()
{
    formats.registerBasicFormats();
}

void AudioWaveformBuffer::clear()
{
    peaks.clear();
    peaks.shrink_to_fit();
    numSamples = 0;
    samplesPerPeak = 1;
    sampleRate = 0.0;
    hasData = false;
}

bool AudioWaveformBuffer::loadFromFile (const juce::File& file, const std::atomic<bool>* cancelled)
{
    clear();

    auto outcome = platform::RegularFileRead::unreadable;
    auto stream = platform::RegularFileStream::open (file, outcome);
    if (stream == nullptr)
        return false;

    const auto fileBytes = stream->getTotalLength();
    const std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (std::move (stream)));
    // The channel count comes from the header too: no format holds more than 65535.
    if (reader == nullptr || reader->lengthInSamples <= 0 || reader->numChannels == 0 || reader->numChannels > 65535)
        return false;

    // The readers give silence past the end of what the file holds: a header may claim any
    // length, and only what the file can hold is read.
    const auto length = std::min (reader->lengthInSamples, mostSamplesHeld (*reader, fileBytes));
    const auto channels = static_cast<int> (reader->numChannels);

    juce::int64 perPeak = 1;
    while ((length + perPeak - 1) / perPeak > maxPeaks)
        perPeak *= 2;

    std::vector<float> values (static_cast<size_t> ((length + perPeak - 1) / perPeak), 0.0f);

    // A header may claim thousands of channels: a block holds at most a million values.
    constexpr int mostValuesPerBlock = 1 << 20;
    const int blockSize = std::clamp (mostValuesPerBlock / channels, 1, 65536);
    juce::AudioBuffer<float> block (channels, blockSize);

    for (juce::int64 start = 0; start < length; start += blockSize)
    {
        if (cancelled != nullptr && cancelled->load())
            return false;

        const auto count = static_cast<int> (std::min<juce::int64> (blockSize, length - start));
        if (! reader->read (&block, 0, count, start, true, true))
            return false;

        for (int i = 0; i < count; ++i)
        {
            float sum = 0.0f;
            for (int c = 0; c < channels; ++c)
                sum += std::abs (block.getSample (c, i));

            auto& value = values[static_cast<size_t> ((start + i) / perPeak)];
            value = std::max (value, sum / static_cast<float> (channels));
        }
    }

    peaks = std::move (values);
    numSamples = length;
    samplesPerPeak = perPeak;
    sampleRate = reader->sampleRate;
    hasData = true;
    return true;
}

float AudioWaveformBuffer::peakOver (juce::int64 first, juce::int64 end) const
{
    if (first >= end)
        return 0.0f;

    const auto from = static_cast<size_t> (first / samplesPerPeak);
    const auto to = std::min (static_cast<size_t> ((end - 1) / samplesPerPeak) + 1, peaks.size());
    float peak = 0.0f;
    for (auto p = from; p < to; ++p)
        peak = std::max (peak, peaks[p]);
    return peak;
}

void AudioWaveformBuffer::drawWaveform (juce::Graphics& g, juce::Rectangle<int> area, juce::Colour colour) const
{
    const auto n = numSamples;
    const auto width = area.getWidth();
    const auto height = area.getHeight();

    if (! hasData || n <= 0 || width < 2 || height < 2)
        return;

    const auto midY = static_cast<float> (area.getY() + height / 2);
    const auto amp = static_cast<float> (height) * 0.45f;
    const auto x = static_cast<float> (area.getX());

    std::vector<float> column (static_cast<size_t> (width));
    for (int i = 0; i < width; ++i)
    {
        const auto s0 = static_cast<juce::int64> (i) * n / width;
        const auto s1 = static_cast<juce::int64> (i + 1) * n / width;
        column[static_cast<size_t> (i)] = peakOver (s0, std::min (std::max (s0 + 1, s1), n));
    }

    juce::Path envelope;
    envelope.startNewSubPath (x, midY - column[0] * amp);
    for (int i = 1; i < width; ++i)
        envelope.lineTo (x + static_cast<float> (i), midY - column[static_cast<size_t> (i)] * amp);
    for (int i = width - 1; i >= 0; --i)
        envelope.lineTo (x + static_cast<float> (i), midY + column[static_cast<size_t> (i)] * amp);
    envelope.closeSubPath();

    g.setColour (colour);
    g.fillPath (envelope);
}
} // namespace nox
