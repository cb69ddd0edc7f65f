/*
 * Gets a file from an interceptor, a script or a real chooser, tried in that order by launch. The
 * first two return null and send their file through post; the third returns the chooser, which the
 * caller must hold until the result comes. In each case the callback receives a juce::File, and a
 * default one means cancelled.
 */
#include "engine/platform/FileChooserService.h"

#include "engine/platform/TestHooks.h"

#include <optional>

namespace platform
{
namespace
{
FileChooserService::Interceptor& chooserInterceptor()
{
    static FileChooserService::Interceptor instance;
    return instance;
}

// The scripted result of a child process, one entry per launch; none when no script is set.
std::optional<juce::File> nextScriptedChoice()
{
    static juce::String script;
    static int next = 0;
    const auto current = TestHooks::read (FileChooserService::resultsVariable);
    // No value lets launch go on to the real chooser, unlike a default juce::File, which is an
    // answer and means cancel.
    if (current.isEmpty())
        return std::nullopt;
    if (current != script)
    {
        script = current;
        next = 0;
    }
    const auto entries = juce::StringArray::fromTokens (script, "|", "");
    // With "/tmp/a.txt|cancel" the first launch gets that file and the second a cancel; the third
    // reads past the end, gets an empty string and is a cancel too.
    const auto entry = entries[next++].trim();
    return juce::File::isAbsolutePath (entry) ? juce::File (entry) : juce::File();
}

void logLaunch (const FileChooserService::Request& request)
{
    const auto logPath = TestHooks::read (FileChooserService::logVariable);
    if (logPath.isEmpty() || ! juce::File::isAbsolutePath (logPath))
        return;
    auto* record = new juce::DynamicObject();
    record->setProperty ("title", request.title);
    record->setProperty ("folder", request.initialLocation.getFullPathName());
    record->setProperty ("patterns", request.patterns);
    juce::File (logPath).appendText (juce::JSON::toString (juce::var (record), true) + "\n", false, false, nullptr);
}

void post (FileChooserService::ResultCallback onResult, juce::File chosen)
{
    // The lambda owns the callback and a copy of the file, because launch has returned by the time
    // it runs.
    juce::MessageManager::callAsync ([onResult = std::move (onResult), chosen] {
        if (onResult)
            onResult (chosen);
    });
}
} // namespace

void FileChooserService::setInterceptorForTesting (Interceptor interceptor)
{
    chooserInterceptor() = std::move (interceptor);
}

std::unique_ptr<juce::FileChooser> FileChooserService::launch (const Request& request, ResultCallback onResult)
{
    if (chooserInterceptor())
    {
        // The interceptor itself runs here, inside launch; only its result is delivered later.
        // These launches are not logged.
        post (std::move (onResult), chooserInterceptor() (request));
        return nullptr;
    }

    // Logged before the script is read, so a launch that ends in the real chooser is recorded too
    // when a log is named.
    logLaunch (request);
    if (const auto scripted = nextScriptedChoice())
    {
        post (std::move (onResult), *scripted);
        return nullptr;
    }

    auto chooser = std::make_unique<juce::FileChooser> (request.title, request.initialLocation, request.patterns,
                                                        request.useNativeDialog);
    chooser->launchAsync (request.flags, [onResult = std::move (onResult)] (const juce::FileChooser& done) {
        if (onResult)
            onResult (done.getResult());
    });
    return chooser;
}
} // namespace platform
