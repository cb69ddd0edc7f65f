#include "engine/platform/DisplayPresence.h"

#include <juce_core/juce_core.h>

#include <cstdlib>

namespace platform
{
namespace
{
// Not a display name the X library can parse (it has no ':'), so opening it fails at once
// without looking for any server.
constexpr const char* noDisplayName = "none";
} // namespace

bool hasDisplay()
{
    const auto name = juce::SystemStats::getEnvironmentVariable ("DISPLAY", {});
    return name.isNotEmpty() && name != noDisplayName;
}

void keepOffUnnamedDisplay()
{
    const char* name = std::getenv ("DISPLAY");
    if (name == nullptr || *name == 0)
        ::setenv ("DISPLAY", noDisplayName, 1);
}
} // namespace platform
