#include "support/FakeHostProcess.h"

#include "engine/platform/HostPresence.h"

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

    for (int i = 0; i < 200; ++i)
    {
        if (platform::HostPresence::countProcessesNamed (name) > before)
            return true;
        juce::Thread::sleep (10);
    }
    return false;
}

void FakeHostProcesses::stopAll()
{
    for (auto& p : processes)
        p->kill();
    processes.clear();
}
} // namespace quill::test
