#include "engine/platform/HostPresence.h"

#include <cstdlib>

namespace platform
{
juce::String HostPresence::getHostProcessName (Generation generation)
{
    const auto* variable = generation == Generation::current ? "QUILL_HOST_PROCESS_NAME" : "QUILL_HOST75_PROCESS_NAME";
    if (const auto* name = std::getenv (variable); name != nullptr && *name != 0)
        return juce::String::fromUTF8 (name);
    return generation == Generation::current ? "Sibelius" : "Sibelius 7.5";
}

int HostPresence::countProcessesNamed (const juce::String& name)
{
    if (name.isEmpty())
        return 0;

    // The kernel keeps at most 15 bytes of a command name.
    const auto commName = juce::String::fromUTF8 (name.toRawUTF8(), juce::jmin (15, (int) name.getNumBytesAsUTF8()));

    int count = 0;
    for (const auto& entry : juce::RangedDirectoryIterator (juce::File ("/proc"), false, "*", juce::File::findDirectories))
    {
        const auto dir = entry.getFile();
        if (! dir.getFileName().containsOnly ("0123456789"))
            continue;

        const auto comm = dir.getChildFile ("comm").loadFileAsString().trimEnd();
        juce::MemoryBlock cmdline;
        dir.getChildFile ("cmdline").loadFileAsData (cmdline);
        // Kernel threads and zombies have an empty command line: their block holds no data.
        const auto* args = static_cast<const char*> (cmdline.getData());
        const auto argv0Length = args == nullptr ? 0 : (int) strnlen (args, cmdline.getSize());
        const auto argv0 = argv0Length > 0 && juce::CharPointer_UTF8::isValidString (args, argv0Length)
                               ? juce::String::fromUTF8 (args, argv0Length)
                               : juce::String();
        const auto argv0Name = argv0.fromLastOccurrenceOf ("/", false, false);

        if (argv0Name != name && comm != commName)
            continue;

        // A process that has ended but not been reaped yet keeps its name: it is not running.
        // Looked at only for the few processes with the host's name: this runs every second.
        const auto stat = dir.getChildFile ("stat").loadFileAsString();
        if (! stat.fromLastOccurrenceOf (")", false, false).trimStart().startsWithChar ('Z'))
            ++count;
    }
    return count;
}

bool HostPresence::isHostRunning (Generation generation)
{
    return countProcessesNamed (getHostProcessName (generation)) == 1;
}

bool masterIsAlive()           { return HostPresence::isHostRunning (HostPresence::Generation::current); }
bool masterIsAliveSibelius75() { return HostPresence::isHostRunning (HostPresence::Generation::sibelius75); }
} // namespace platform
