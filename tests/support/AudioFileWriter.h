#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <functional>

namespace quill::test
{
// Writes `frames` frames at 48 kHz with the channel values `sampleAt (channel, frame)` through
// the format's own writer, block by block (so a long file needs no buffer of its length);
// any file of that name goes first. Returns the file; false in `written` when the format made
// no writer.
juce::File writeAudioFile (const juce::File& file, juce::AudioFormat& format, int channels, juce::int64 frames,
                           const std::function<float (int, juce::int64)>& sampleAt, int bits = 16,
                           bool* written = nullptr);
} // namespace quill::test
