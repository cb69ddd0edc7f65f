/*
 * Polls a file on a timer and calls back when its fingerprint differs from the stored baseline.
 * start() drops the baseline, so the first tick that finds the file merely records it, unless
 * setBaselineFromFile() supplied one after start().
 */
#include "products/crv/ImportFileWatcher.h"

#include <sys/stat.h>

namespace crv
{
ImportFileWatcher::~ImportFileWatcher()
{
    stopTimer();
}

void ImportFileWatcher::start (std::function<juce::String()> provider, std::function<void()> onChanged)
{
    pathProvider = std::move (provider);
    onFileChanged = std::move (onChanged);
    baseline.reset();
    startTimer (intervalMilliseconds);
}

void ImportFileWatcher::stop()
{
    stopTimer();
    pathProvider = nullptr;
    onFileChanged = nullptr;
    baseline.reset();
}

std::optional<ImportFileWatcher::Fingerprint> ImportFileWatcher::fingerprintOf (const juce::File& file)
{
    struct stat info {};
    if (file == juce::File() || ::stat (file.getFullPathName().toRawUTF8(), &info) != 0 || ! S_ISREG (info.st_mode))
        return std::nullopt;
    return Fingerprint { (long long) info.st_mtim.tv_sec, (long) info.st_mtim.tv_nsec, (long long) info.st_size,
                         (unsigned long long) info.st_ino, (unsigned long long) info.st_dev };
}

void ImportFileWatcher::setBaselineFromFile (const juce::File& file)
{
    // A file without a fingerprint leaves the former baseline in place.
    if (auto print = fingerprintOf (file))
        baseline = print;
}

void ImportFileWatcher::timerCallback()
{
    if (! pathProvider || ! onFileChanged)
        return;
    const auto path = pathProvider();
    if (path.isEmpty() || ! juce::File::isAbsolutePath (path))
        return;
    const juce::File file (path);
    const auto now = fingerprintOf (file);
    // A file missing for a moment keeps its baseline, so it is reported if it returns changed.
    if (! now)
        return;

    if (! baseline)
    {
        baseline = now;
        return;
    }
    if (*now == *baseline)
        return;

    // The callback may stop the watcher or restart it on another file; a new baseline is
    // taken only when it still watches with the same functions.
    auto callback = onFileChanged;
    // Run from a copy, since stop() inside the callback empties onFileChanged and would destroy
    // the function while it runs.
    callback();
    if (onFileChanged && pathProvider)
        if (auto after = fingerprintOf (file))
            baseline = after;
}
} // namespace crv
