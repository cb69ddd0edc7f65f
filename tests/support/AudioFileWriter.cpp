/*
 * Fills an audio file from a function of channel and frame, passing one reused buffer to the
 * format's writer again and again. The writer owns the output stream, so the file is complete once
 * it is destroyed on return.
 */
#include "support/AudioFileWriter.h"

#include <algorithm>

namespace quill::test
{
juce::File writeAudioFile (const juce::File& file, juce::AudioFormat& format, int channels, juce::int64 frames,
                           const std::function<float (int, juce::int64)>& sampleAt, int bits, bool* written)
{
    file.getParentDirectory().createDirectory();
    // A FileOutputStream on an existing file appends to it, so the old one must go first.
    file.deleteFile();
    std::unique_ptr<juce::AudioFormatWriter> writer (
        format.createWriterFor (new juce::FileOutputStream (file), 48000.0, static_cast<unsigned int> (channels), bits,
                                {}, 0));
    if (written != nullptr)
        *written = writer != nullptr;
    if (writer == nullptr)
        return file;

    constexpr int block = 65536;
    juce::AudioBuffer<float> buffer (channels, block);
    for (juce::int64 start = 0; start < frames; start += block)
    {
        // The last block may be shorter: 100000 frames are written as 65536 and then 34464.
        const auto count = static_cast<int> (std::min<juce::int64> (block, frames - start));
        for (int c = 0; c < channels; ++c)
            for (int i = 0; i < count; ++i)
                buffer.setSample (c, i, sampleAt (c, start + i));
        writer->writeFromAudioSampleBuffer (buffer, 0, count);
    }
    return file;
}
} // namespace quill::test
