/*
 * Checks that a file opens for reading only if it is a regular one, and that the stream then
 * reads, seeks and reports its end correctly. Opening returns a stream or null and tells the
 * reason through an outcome passed by reference. A second reader, which loads a whole file up to a
 * size limit, is checked on the same bytes.
 */
#include "engine/platform/RegularFileReader.h"
#include "engine/platform/RegularFileStream.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace
{
namespace regular_file_stream_test
{
using platform::RegularFileRead;
using platform::RegularFileStream;

struct RegularFileStreamTest : ::testing::Test
{
    void SetUp() override
    {
        folder = quill::test::TestEnvironment::getHome().getChildFile ("regular-file-stream-test");
        folder.deleteRecursively();
        ASSERT_TRUE (folder.createDirectory());
    }

    juce::File folder;
};

// Nothing but a regular file opens; a FIFO is refused without waiting for a writer, which
// would block the open (and the reader's thread) for good.
TEST_F (RegularFileStreamTest, OnlyARegularFileOpens)
{
    const auto fifo = folder.getChildFile ("take.wav");
    ASSERT_EQ (::mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);
    const auto sub = folder.getChildFile ("sub.wav");
    ASSERT_TRUE (sub.createDirectory());

    // A folder is reported as missing, just like an absent path; of these three the FIFO alone
    // gives notRegular.
    const std::pair<juce::File, RegularFileRead> cases[] = {
        { folder.getChildFile ("missing.wav"), RegularFileRead::missing },
        { sub, RegularFileRead::missing },
        { fifo, RegularFileRead::notRegular },
    };
    for (const auto& [file, expected] : cases)
    {
        // Starts at a value that no case expects, so an outcome that open leaves untouched fails
        // the check.
        auto outcome = RegularFileRead::ok;
        EXPECT_EQ (RegularFileStream::open (file, outcome), nullptr) << file.getFileName();
        EXPECT_EQ (outcome, expected) << file.getFileName();
    }
}

TEST_F (RegularFileStreamTest, ReadsAndSeeksTheWholeFile)
{
    const auto file = folder.getChildFile ("bytes.bin");
    ASSERT_TRUE (file.replaceWithText ("0123456789", false, false, "\n"));

    auto outcome = RegularFileRead::missing;
    auto stream = RegularFileStream::open (file, outcome);
    ASSERT_NE (stream, nullptr);
    EXPECT_EQ (outcome, RegularFileRead::ok);
    EXPECT_EQ (stream->getTotalLength(), 10);

    char bytes[16] {};
    EXPECT_EQ (stream->read (bytes, 4), 4);
    EXPECT_EQ (juce::String (bytes, 4), "0123");
    ASSERT_TRUE (stream->setPosition (7));
    // From position 7 of 10 just 3 bytes are left, so asking for 16 gives a short count, which is
    // not an error.
    EXPECT_EQ (stream->read (bytes, 16), 3);
    EXPECT_EQ (juce::String (bytes, 3), "789");
    EXPECT_TRUE (stream->isExhausted());
    EXPECT_EQ (stream->read (bytes, 16), 0);
    // Reading at the end gives 0 without marking a failure, so callers can tell the end of the
    // file from a read error.
    EXPECT_FALSE (stream->hasFailed());
    EXPECT_FALSE (stream->setPosition (-1));

    // The whole-file reader on the same stream keeps its cap.
    juce::MemoryBlock block;
    // The limit is inclusive: these 10 bytes are refused with a cap of 9 and accepted with a cap
    // of 10.
    EXPECT_EQ (platform::readRegularFile (file, 9, block), RegularFileRead::tooLarge);
    EXPECT_EQ (platform::readRegularFile (file, 10, block), RegularFileRead::ok);
    EXPECT_EQ (block.toString(), "0123456789");
}
} // namespace regular_file_stream_test
} // namespace
