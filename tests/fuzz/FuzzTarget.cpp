/*
 * Keeps the table of fuzz targets, which Registration objects fill and findTarget searches by
 * name, and the helpers targets share.
 */
#include "FuzzTarget.h"

#include "engine/utils/JsonText.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

namespace quill::fuzz
{
namespace
{
std::vector<Target>& table()
{
    // Built on first use, because registrations in other source files may run before a global here
    // would be initialised.
    static std::vector<Target> targets;
    return targets;
}
} // namespace

Registration::Registration (const char* name, Function run)
{
    table().push_back ({ name, run });
}

const Target* findTarget (std::string_view name)
{
    for (const auto& target : table())
        if (name == target.name)
            return &target;
    return nullptr;
}

void require (bool condition, const char* what)
{
    if (condition)
        return;

    std::fprintf (stderr, "fuzz target property broken: %s\n", what);
    std::abort();
}

ModeAndInput splitMode (const std::uint8_t* data, std::size_t size, int numModes)
{
    // Without a first byte there is nothing to pick a mode from, so empty input gets mode 0.
    if (size == 0)
        return { 0, data, 0 };
    return { data[0] % numModes, data + 1, size - 1 };
}

juce::String asText (const std::uint8_t* data, std::size_t size)
{
    return JsonText::textFromBytes (data, size);
}

juce::File scratchFolder()
{
    // Created once; later calls return the same folder, with files from earlier inputs still in
    // it.
    static const auto folder = [] {
        auto f = juce::File::getSpecialLocation (juce::File::tempDirectory)
                     .getChildFile ("quill-fuzz-" + juce::String ((int) ::getpid()));
        f.createDirectory();
        return f;
    }();
    return folder;
}
} // namespace quill::fuzz
