#pragma once

#include <juce_core/juce_core.h>

namespace bwy
{
// The page format window's view of its tool.
class IBwyActionSender
{
public:
    virtual ~IBwyActionSender() = default;

    // Sends the layout script to the score.
    virtual void applyLayoutScript (juce::String script) = 0;
};
} // namespace bwy
