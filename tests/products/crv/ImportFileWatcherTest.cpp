/*
 * Changes real files under a watcher and counts its reports. The first test lets the watcher's own
 * timer run on the message loop; the others call tick() directly, so the moment of each look is
 * fixed. The path is handed over as a callback, so a test can point a running watcher elsewhere by
 * assigning the member.
 */
#include "products/crv/ImportFileWatcher.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace
{
namespace import_watcher_test
{
using crv::ImportFileWatcher;

class ImportFileWatcherTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = quill::test::TestEnvironment::getHome().getChildFile ("watched");
        // Clears what an earlier test left under the same name.
        folder.deleteRecursively();
        folder.createDirectory();
        file = folder.getChildFile ("clip.mid");
        ASSERT_TRUE (file.replaceWithText ("first"));
        path = file.getFullPathName();
    }

    void startWatching()
    {
        watcher.start ([this] { return path; }, [this] { ++changes; });
        // Records the file as it stands, so its present content is not reported as a change.
        watcher.setBaselineFromFile (file);
    }

    juce::File folder, file;
    juce::String path;
    ImportFileWatcher watcher;
    int changes = 0;
};

TEST_F (ImportFileWatcherTest, ARewriteIsSeenWithinAboutASecondAndTwoWritesInOneTickReportOnce)
{
    startWatching();
    EXPECT_TRUE (watcher.isWatching());
    ASSERT_TRUE (file.replaceWithText ("second write"));
    // No messages are pumped between the two writes, so no timer callback can run between them.
    ASSERT_TRUE (file.replaceWithText ("third write, longer"));
    EXPECT_TRUE (quill::test::pumpMessagesUntil ([this] { return changes > 0; }, 3000));
    // Long enough for a further tick, which must stay silent.
    quill::test::pumpMessagesFor (1300);
    EXPECT_EQ (changes, 1) << "one report per tick, and none after it without a change";
}

TEST_F (ImportFileWatcherTest, SameSecondWritesAndSavesByRenameAreSeen)
{
    startWatching();
    watcher.tick();
    EXPECT_EQ (changes, 0);

    // Same size, same whole second: only the nanoseconds tell the write apart.
    struct stat before {};
    ASSERT_EQ (::stat (path.toRawUTF8(), &before), 0);
    // The same five letters in another order, so the size stays at five bytes.
    ASSERT_TRUE (file.replaceWithText ("frist"));
    struct timespec times[2] { before.st_atim, before.st_mtim };
    // Adds half a millisecond, and the modulo keeps the field below one second: 999800000 becomes
    // 300000. The whole seconds are copied unchanged.
    times[1].tv_nsec = (before.st_mtim.tv_nsec + 500000) % 1000000000;
    ASSERT_EQ (::utimensat (AT_FDCWD, path.toRawUTF8(), times, 0), 0);
    watcher.tick();
    EXPECT_EQ (changes, 1);
    watcher.tick();
    EXPECT_EQ (changes, 1) << "the new form is the baseline";

    // An editor writes a new file and renames it over the old one, keeping the time.
    const auto fresh = folder.getChildFile ("clip.mid.new");
    ASSERT_TRUE (fresh.replaceWithText ("frist"));
    struct stat now {};
    ASSERT_EQ (::stat (path.toRawUTF8(), &now), 0);
    // Size and modification time now match the old file. Both files exist at once, so they still
    // differ in identity, and a look at size and time alone would miss the swap.
    struct timespec same[2] { now.st_atim, now.st_mtim };
    ASSERT_EQ (::utimensat (AT_FDCWD, fresh.getFullPathName().toRawUTF8(), same, 0), 0);
    ASSERT_EQ (::rename (fresh.getFullPathName().toRawUTF8(), path.toRawUTF8()), 0);
    watcher.tick();
    EXPECT_EQ (changes, 2);
}

TEST_F (ImportFileWatcherTest, MissingFilesFifosAndStoppedWatchersReportNothing)
{
    startWatching();
    ASSERT_TRUE (file.deleteFile());
    ASSERT_EQ (::mkfifo (path.toRawUTF8(), 0600), 0);
    watcher.tick(); // would block forever if the FIFO were opened
    EXPECT_EQ (changes, 0);
    ::unlink (path.toRawUTF8());
    // Neither the FIFO nor the missing file counts as a change.
    watcher.tick();
    EXPECT_EQ (changes, 0);

    ASSERT_TRUE (file.replaceWithText ("back"));
    watcher.tick();
    EXPECT_EQ (changes, 1) << "back again after being gone";

    // A relative path must be ignored; the unchanged count is checked further down.
    path = "relative/clip.mid";
    watcher.tick();
    path = file.getFullPathName();

    watcher.stop();
    EXPECT_FALSE (watcher.isWatching());
    EXPECT_FALSE (watcher.hasBaseline());
    ASSERT_TRUE (file.replaceWithText ("after stop"));
    // Even a direct tick reports nothing once stopped.
    watcher.tick();
    EXPECT_EQ (changes, 1);

    // Started without a baseline, the first look takes one.
    watcher.start ([this] { return path; }, [this] { ++changes; });
    // The rewrite made while stopped goes into the new baseline and is not reported.
    watcher.tick();
    EXPECT_TRUE (watcher.hasBaseline());
    EXPECT_EQ (changes, 1);
}
} // namespace import_watcher_test
} // namespace
