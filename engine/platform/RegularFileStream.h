#pragma once

#include "engine/platform/RegularFileReader.h"

#include <memory>

namespace platform
{
// Reads one regular file through its own descriptor. A FIFO, device or socket carrying a
// file's name would block a reader or never end, so `open` refuses anything else, checking
// again on the opened descriptor so that swapping the path in between gains nothing.
class RegularFileStream : public juce::InputStream
{
public:
    // The stream, or null with the reason in `outcome` (missing, notRegular or unreadable).
    static std::unique_ptr<RegularFileStream> open (const juce::File& file, RegularFileRead& outcome);

    ~RegularFileStream() override;

    RegularFileStream (const RegularFileStream&) = delete;
    RegularFileStream& operator= (const RegularFileStream&) = delete;

    // The size measured on the descriptor when it was opened.
    juce::int64 getTotalLength() override { return length; }
    bool isExhausted() override { return position >= length; }
    int read (void* destBuffer, int maxBytesToRead) override;
    juce::int64 getPosition() override { return position; }
    bool setPosition (juce::int64 newPosition) override;

    // True once a read failed for another reason than the end of the file.
    bool hasFailed() const { return failed; }

private:
    RegularFileStream (int fd, juce::int64 length);

    int fd;
    juce::int64 length;
    juce::int64 position = 0;
    bool failed = false;
};
} // namespace platform
