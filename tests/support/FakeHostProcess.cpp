#include "support/FakeHostProcess.h"

#include "engine/platform/HostPresence.h"
#include "support/AppProcess.h"

#include <cstdlib>
#include <unistd.h>

namespace quill::test
{
FakeHostProcesses::FakeHostProcesses()
    : name ("qh" + juce::String::toHexString ((int) ::getpid()) + juce::String::toHexString (juce::Random().nextInt (0xfff)))
{
    ::setenv ("QUILL_HOST_PROCESS_NAME", name.toRawUTF8(), 1);
}

FakeHostProcesses::~FakeHostProcesses()
{
    stopAll();
    ::unsetenv ("QUILL_HOST_PROCESS_NAME");
}

bool FakeHostProcesses::startOne()
{
    auto process = std::make_unique<juce::ChildProcess>();
    const auto before = platform::HostPresence::countProcessesNamed (name);
    if (! process->start (juce::StringArray { "/bin/bash", "-c", "exec -a " + name + " sleep 120" }, 0))
        return false;
    processes.push_back (std::move (process));

    // On a busy machine the shell may take a while to become the named process.
    return waitFor ([&] { return platform::HostPresence::countProcessesNamed (name) > before; }, 30000);
}

void FakeHostProcesses::stopAll()
{
    // A killed process keeps running until the kernel has delivered the signal: each is
    // waited for (and reaped), so that no stopped host is still counted by a later check.
    for (auto& p : processes)
    {
        p->kill();
        p->waitForProcessToFinish (30000);
    }
    processes.clear();
}
} // namespace quill::test
