#include "engine/platform/DisplayPresence.h"

#include <juce_core/juce_core.h>

namespace platform
{
bool hasDisplay()
{
    return juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isNotEmpty();
}
} // namespace platform
