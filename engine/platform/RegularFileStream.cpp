/*
 * Turns a path into a stream over an open descriptor, after checking the file type both on the
 * path and on the descriptor. The stream owns that descriptor and closes it when destroyed. read
 * and setPosition keep position in step with the descriptor's own offset, while length stays as it
 * was measured at opening.
 */
#include "engine/platform/RegularFileStream.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform
{
std::unique_ptr<RegularFileStream> RegularFileStream::open (const juce::File& file, RegularFileRead& outcome)
{
    if (! file.existsAsFile())
    {
        outcome = RegularFileRead::missing;
        return nullptr;
    }

    const auto path = file.getFullPathName();
    struct stat info {};

    // stat follows links, so a link to a regular file is accepted.
    if (::stat (path.toRawUTF8(), &info) != 0)
    {
        outcome = RegularFileRead::unreadable;
        return nullptr;
    }

    if (! S_ISREG (info.st_mode))
    {
        outcome = RegularFileRead::notRegular;
        return nullptr;
    }

    // Non-blocking, so that a FIFO put in the file's place after the check cannot hold the open.
    const auto fd = ::open (path.toRawUTF8(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);

    if (fd < 0)
    {
        outcome = RegularFileRead::unreadable;
        return nullptr;
    }

    if (::fstat (fd, &info) != 0 || ! S_ISREG (info.st_mode))
    {
        // If fstat itself failed, info still holds the regular file found by stat, so the reason
        // is unreadable; if it succeeded, the type it reported is the reason.
        outcome = S_ISREG (info.st_mode) ? RegularFileRead::unreadable : RegularFileRead::notRegular;
        ::close (fd);
        return nullptr;
    }

    outcome = RegularFileRead::ok;
    return std::unique_ptr<RegularFileStream> (new RegularFileStream (fd, static_cast<juce::int64> (info.st_size)));
}

RegularFileStream::RegularFileStream (int descriptor, juce::int64 size) : fd (descriptor), length (size)
{
}

RegularFileStream::~RegularFileStream()
{
    ::close (fd);
}

int RegularFileStream::read (void* destBuffer, int maxBytesToRead)
{
    if (maxBytesToRead <= 0)
        return 0;

    // Loops only to repeat a read that a signal interrupted; a short read is returned as it is.
    for (;;)
    {
        const auto got = ::read (fd, destBuffer, static_cast<size_t> (maxBytesToRead));

        if (got < 0 && errno == EINTR)
            continue;

        // The flag stays set, even after a later setPosition, so a caller can check it once after
        // several reads.
        if (got < 0)
            failed = true;

        if (got <= 0)
            return 0;

        position += got;
        return static_cast<int> (got);
    }
}

bool RegularFileStream::setPosition (juce::int64 newPosition)
{
    // A refused seek leaves position unchanged.
    if (newPosition < 0 || ::lseek (fd, static_cast<off_t> (newPosition), SEEK_SET) < 0)
        return false;

    position = newPosition;
    return true;
}
} // namespace platform
