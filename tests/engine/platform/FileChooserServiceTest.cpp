/*
 * Checks the two ways to answer a file chooser without showing one: an interceptor set in the
 * process, and scripted results in an environment variable. Both tests go through choose, which
 * launches a request, checks that no result came during the call, and pumps messages until one
 * arrives. An empty File means cancelled, while nullopt from choose means that no answer came at
 * all.
 */
#include "engine/platform/FileChooserService.h"
#include "engine/platform/TestHooks.h"
#include "support/ScopedEnvironmentVariable.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{
namespace file_chooser_service_test
{
using platform::FileChooserService;
using ScopedVariable = quill::test::ScopedEnvironmentVariable;

struct FileChooserServiceTest : ::testing::Test
{
    // The interceptor is shared by all launches and can hold references to a test's locals, so it
    // is cleared even when an assertion ends the test early.
    void TearDown() override { FileChooserService::setInterceptorForTesting (nullptr); }

    // Launches a chooser and waits for its result; none when no result came.
    std::optional<juce::File> choose (const FileChooserService::Request& request)
    {
        std::optional<juce::File> result;
        auto chooser = FileChooserService::launch (request, [&result] (const juce::File& f) { result = f; });
        EXPECT_EQ (chooser, nullptr) << "a test answers: no chooser is made";
        EXPECT_FALSE (result.has_value()) << "the result comes later, as a real chooser's does";
        quill::test::pumpMessagesUntil ([&] { return result.has_value(); }, 2000);
        return result;
    }

    juce::File folder = quill::test::TestEnvironment::getHome().getChildFile ("chooser-test");
};

TEST_F (FileChooserServiceTest, AnInterceptorSeesTheRequestAndAnswersLater)
{
    FileChooserService::Request seen;
    FileChooserService::setInterceptorForTesting ([&] (const FileChooserService::Request& r) {
        seen = r;
        return folder.getChildFile ("a.txt");
    });
    const auto result = choose ({ "Pick one", folder, "*.txt" });
    ASSERT_TRUE (result.has_value());
    EXPECT_EQ (*result, folder.getChildFile ("a.txt"));
    EXPECT_EQ (seen.title, "Pick one");
    EXPECT_EQ (seen.initialLocation, folder);
    EXPECT_EQ (seen.patterns, "*.txt");

    FileChooserService::setInterceptorForTesting ([] (const FileChooserService::Request&) { return juce::File(); });
    const auto cancelled = choose ({ "Pick one", folder, "*.txt" });
    // Cancelling still calls back, so a caller hears of it through an empty File and not through
    // silence.
    ASSERT_TRUE (cancelled.has_value());
    EXPECT_EQ (*cancelled, juce::File());
}

TEST_F (FileChooserServiceTest, AChildProcessTakesScriptedResultsInTurnAndLogsEachLaunch)
{
    if (! platform::TestHooks::builtIn())
        GTEST_SKIP() << "the variables are read only with the test hooks";
    ASSERT_TRUE (folder.createDirectory());
    const auto log = folder.getChildFile ("chooser-log.txt");
    // Lines from an earlier run would upset the count of five below.
    log.deleteFile();
    ScopedVariable logVariable (FileChooserService::logVariable, log.getFullPathName());
    const auto first = folder.getChildFile ("one file.txt");
    // Bars separate four entries. The absolute path is returned, while cancel, the empty entry and
    // the relative path each give an empty File. The fifth launch finds the list used up and gives
    // an empty File as well.
    ScopedVariable results (FileChooserService::resultsVariable, first.getFullPathName() + "|cancel||relative.txt");

    const juce::File expected[] { first, {}, {}, {}, {} };
    for (const auto& e : expected)
    {
        const auto result = choose ({ "Pick", folder, "*.txt" });
        ASSERT_TRUE (result.has_value());
        EXPECT_EQ (*result, e);
    }
    const auto lines = juce::StringArray::fromLines (log.loadFileAsString().trim());
    ASSERT_EQ (lines.size(), 5);
    // Each launch logs one JSON object on a line of its own, including those that end without a
    // file.
    const auto record = juce::JSON::parse (lines[0]);
    EXPECT_EQ (record["title"].toString(), "Pick");
    EXPECT_EQ (record["folder"].toString(), folder.getFullPathName());
    EXPECT_EQ (record["patterns"].toString(), "*.txt");
}
} // namespace file_chooser_service_test
} // namespace
