#pragma once

#include <juce_core/juce_core.h>

#include <memory>
#include <vector>

namespace quill::test
{
// Processes that stand for the running host in the host-presence check. Each test process
// picks a name of its own and publishes it in QUILL_HOST_PROCESS_NAME, which the application
// started by the test inherits, so parallel tests never see each other's hosts.
class FakeHostProcesses
{
public:
    FakeHostProcesses();
    ~FakeHostProcesses();

    const juce::String& getName() const { return name; }

    bool startOne();
    void stopAll();

private:
    juce::String name;
    std::vector<std::unique_ptr<juce::ChildProcess>> processes;
};
} // namespace quill::test
