/*
 * Loads a whole file into memory under a size cap and cuts text into lines. readLines chains the
 * two steps: readRegularFile fills a block through a RegularFileStream, and splitLines walks that
 * block. Any outcome but ok gives readLines an empty list, so its callers cannot tell a missing
 * file from an empty one.
 */
#include "engine/platform/RegularFileReader.h"

#include "engine/platform/RegularFileStream.h"

#include <array>
#include <cstring>

namespace platform
{
RegularFileRead readRegularFile (const juce::File& file, juce::int64 maxBytes, juce::MemoryBlock& bytes)
{
    auto outcome = RegularFileRead::unreadable;
    const auto stream = RegularFileStream::open (file, outcome);

    if (stream == nullptr)
        return outcome;

    if (stream->getTotalLength() > maxBytes)
        return RegularFileRead::tooLarge;

    // Cleared only once the file is open and within the cap, so an earlier refusal leaves the
    // caller's block untouched. A later failure can leave part of the file in it; the contents
    // count only with ok.
    bytes.reset();
    std::array<char, 65536> chunk;

    for (;;)
    {
        const auto got = stream->read (chunk.data(), static_cast<int> (chunk.size()));

        // Asked before the zero test, because read returns 0 for a failure as well as for the end
        // of the file.
        if (stream->hasFailed())
            return RegularFileRead::unreadable;

        if (got == 0)
            break;

        // The file may have grown since it was measured.
        if ((juce::int64) bytes.getSize() + got > maxBytes)
            return RegularFileRead::tooLarge;

        bytes.append (chunk.data(), (size_t) got);
    }

    return RegularFileRead::ok;
}

juce::StringArray splitLines (const void* data, size_t size)
{
    const auto* text = static_cast<const char*> (data);
    juce::StringArray lines;
    size_t start = 0;

    // A UTF-8 byte-order mark is no part of the first line.
    if (size >= 3 && std::memcmp (text, "\xef\xbb\xbf", 3) == 0)
        start = 3;

    while (start < size)
    {
        auto end = start;
        while (end < size && text[end] != '\n' && text[end] != '\r')
            ++end;

        const auto* line = text + start;
        const auto length = end - start;
        const bool clean = std::memchr (line, 0, length) == nullptr && juce::CharPointer_UTF8::isValidString (line, (int) length);
        lines.add (clean ? juce::String::fromUTF8 (line, (int) length) : juce::String());

        // CRLF counts as one ending: in "a\r\nb" the first line ends at 1 and the next starts at
        // 3, while in "a\rb" it starts at 2. The bound on end + 1 keeps a final CR from reading
        // past the data. Text that ends with a line ending gets no extra empty line.
        start = end + (end + 1 < size && text[end] == '\r' && text[end + 1] == '\n' ? 2 : 1);
    }

    return lines;
}

juce::StringArray readLines (const juce::File& file, juce::int64 maxBytes)
{
    juce::MemoryBlock bytes;

    if (readRegularFile (file, maxBytes, bytes) != RegularFileRead::ok)
        return {};

    return splitLines (bytes.getData(), bytes.getSize());
}
} // namespace platform
