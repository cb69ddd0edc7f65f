#pragma once

#include <juce_events/juce_events.h>

#include <functional>
#include <optional>

namespace crv
{
// Follows the watched MIDI file by its path once a second on the message thread and reports
// when it changed: one report per tick however many writes landed, and a file saved by
// renaming a new one over it counts as changed. A change is seen by a fingerprint of the
// file (modification time to the nanosecond, size, inode), as whole-second times would miss
// a save in the same second as the last look.
class ImportFileWatcher : private juce::Timer
{
public:
    struct Fingerprint
    {
        long long seconds = 0;
        long nanoseconds = 0;
        long long size = 0;
        unsigned long long inode = 0;
        unsigned long long device = 0;

        bool operator== (const Fingerprint& o) const
        {
            return seconds == o.seconds && nanoseconds == o.nanoseconds && size == o.size && inode == o.inode
                   && device == o.device;
        }
        bool operator!= (const Fingerprint& o) const { return ! (*this == o); }
    };

    ImportFileWatcher() = default;
    ~ImportFileWatcher() override;

    void start (std::function<juce::String()> pathProvider, std::function<void()> onFileChanged);
    void stop();
    // The file's present form becomes the one later ticks compare with.
    void setBaselineFromFile (const juce::File& file);

    bool isWatching() const { return isTimerRunning(); }
    bool hasBaseline() const { return baseline.has_value(); }

    // A regular file's fingerprint; none for a missing file or anything else (a FIFO, a folder).
    static std::optional<Fingerprint> fingerprintOf (const juce::File& file);

    // One look at the file, as the timer takes every second.
    void tick() { timerCallback(); }

    static constexpr int intervalMilliseconds = 1000;

private:
    void timerCallback() override;

    std::function<juce::String()> pathProvider;
    std::function<void()> onFileChanged;
    std::optional<Fingerprint> baseline;
};
} // namespace crv
