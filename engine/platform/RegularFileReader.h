#pragma once

#include <juce_core/juce_core.h>

namespace platform
{
enum class RegularFileRead
{
    ok,
    missing,    // no file of that name (or a folder)
    notRegular, // a FIFO, device or socket
    tooLarge,   // larger than the cap
    unreadable  // could not be opened or read
};

// Reads the whole file, but only a regular file no larger than maxBytes: a FIFO or a device
// carrying a file's name would otherwise block the message thread or never end. The checks are
// made again on the opened descriptor, so swapping the path in between gains nothing.
RegularFileRead readRegularFile (const juce::File& file, juce::int64 maxBytes, juce::MemoryBlock& bytes);

// The lines of UTF-8 text, ended by LF, CR or CRLF. A line that is not valid UTF-8 or holds a
// NUL byte reads as empty, so that it is skipped alone and the lines after it still arrive.
juce::StringArray splitLines (const void* data, size_t size);

// The lines of a regular file no larger than maxBytes, as splitLines gives them; none for a
// missing file or any other.
juce::StringArray readLines (const juce::File& file, juce::int64 maxBytes);
} // namespace platform
