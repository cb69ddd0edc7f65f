#pragma once

#include <juce_core/juce_core.h>

namespace platform
{
// Tells whether the host runs, from the process table: exactly one running process with the
// host's name counts as running; none, or two, do not.
class HostPresence
{
public:
    enum class Generation
    {
        current,
        sibelius75 // the older host, installed in its own plug-in folder
    };

    // The process name that stands for the host. Tests and the stand-in host set
    // QUILL_HOST_PROCESS_NAME (and QUILL_HOST75_PROCESS_NAME) so that each has a host of its own.
    static juce::String getHostProcessName (Generation generation);

    // Processes whose name (the kernel's command name, or the base name of argv[0]) is the given one.
    static int countProcessesNamed (const juce::String& name);

    static bool isHostRunning (Generation generation);
};

bool masterIsAlive();
bool masterIsAliveSibelius75();
} // namespace platform
