#include "FuzzTarget.h"

#include "products/nox/editor/AudioWaveformBuffer.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <iterator>
#include <mutex>
#include <thread>

namespace
{
namespace audio_file_fuzz
{
// A compressed file decodes to silence past its end, so a big file may still take long to
// read: each input gets this long before the read is cancelled, as a newer path cancels it.
constexpr auto budget = std::chrono::milliseconds (500);

const char* const extensions[] = { ".wav", ".aiff", ".flac", ".ogg" };
} // namespace audio_file_fuzz
} // namespace

// An audio file dropped on the main tool's audio lane, read by the lane's waveform reader.
// The first byte picks the file's extension. What is read stays within what the file can hold.
QUILL_FUZZ_TARGET (audioFile)
{
    using namespace audio_file_fuzz;
    const auto input = quill::fuzz::splitMode (data, size, (int) std::size (extensions));
    const auto file = quill::fuzz::scratchFolder().getChildFile (juce::String ("lane") + extensions[input.mode]);
    file.replaceWithData (input.data, input.size);

    std::atomic<bool> cancelled { false };
    std::mutex lock;
    std::condition_variable done;
    bool finished = false;
    std::thread watchdog ([&] {
        std::unique_lock<std::mutex> guard (lock);
        if (! done.wait_for (guard, budget, [&] { return finished; }))
            cancelled = true;
    });

    nox::AudioWaveformBuffer buffer;
    const bool loaded = buffer.loadFromFile (file, &cancelled);
    {
        const std::lock_guard<std::mutex> guard (lock);
        finished = true;
    }
    done.notify_one();
    watchdog.join();

    if (! loaded)
        return;
    quill::fuzz::require (buffer.getNumSamples() > 0 && buffer.getNumSamples() <= (juce::int64) input.size * 8192,
                          "a file never yields more samples than it can hold");
    quill::fuzz::require ((juce::int64) buffer.getNumPeaks() <= nox::AudioWaveformBuffer::maxPeaks, "the peak cache stays bounded");
}
