#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace nox::tools
{
// The common base of the components that host tools (the track lane, the roll port).
class ToolsTargetComponent : public juce::Component
{
};
} // namespace nox::tools
