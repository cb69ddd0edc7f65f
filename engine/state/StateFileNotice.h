#pragma once

#include <juce_events/juce_events.h>

#include <mutex>

// Tells the user about the state files that could not be read and were set aside: one box
// for those found together, each file named once. Lives as long as the kernel; while it
// lives, every state file read through TreeFiles reports here.
class StateFileNotice : private juce::AsyncUpdater
{
public:
    StateFileNotice();
    ~StateFileNotice() override;

    // The text of the box for these set-aside files.
    static juce::String buildMessage (const juce::Array<juce::File>& setAside);

private:
    void handleAsyncUpdate() override;

    std::mutex lock;
    juce::Array<juce::File> pending;

    JUCE_DECLARE_NON_COPYABLE (StateFileNotice)
};
