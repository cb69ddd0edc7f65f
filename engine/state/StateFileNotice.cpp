/*
 * Collects the files that TreeFiles sets aside and shows them in one alert. The handler runs on
 * whichever thread was reading, so it only appends under the lock and triggers an asynchronous
 * update; the message thread then takes the whole list and shows it.
 */
#include "engine/state/StateFileNotice.h"

#include "engine/state/TreeFiles.h"
#include "engine/gfx/Dialogs.h"

StateFileNotice::StateFileNotice()
{
    TreeFiles::setSetAsideHandler ([this] (const juce::File&, const juce::File& setAside) {
        {
            const std::lock_guard<std::mutex> guard (lock);
            pending.add (setAside);
        }
        triggerAsyncUpdate();
    });
}

StateFileNotice::~StateFileNotice()
{
    // The handler goes first, because a report arriving after the cancel would queue another
    // update.
    TreeFiles::setSetAsideHandler ({});
    cancelPendingUpdate();
}

juce::String StateFileNotice::buildMessage (const juce::Array<juce::File>& setAside)
{
    juce::String message = setAside.size() == 1
                               ? "A settings file could not be read. It was kept under a new name and the defaults are used in its place:\n"
                               : "Some settings files could not be read. They were kept under new names and the defaults are used in their place:\n";

    for (const auto& file : setAside)
        message << "\n" << file.getFullPathName();

    return message;
}

void StateFileNotice::handleAsyncUpdate()
{
    juce::Array<juce::File> files;
    {
        const std::lock_guard<std::mutex> guard (lock);
        // The swap empties the shared list while the lock is held. The alert opens after its
        // release, so a reading thread never waits for the box.
        files.swapWith (pending);
    }

    if (! files.isEmpty())
        gfx::alert (buildMessage (files), nullptr);
}
