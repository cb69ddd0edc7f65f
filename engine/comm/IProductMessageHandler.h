#pragma once

#include <juce_core/juce_core.h>

// Receives the host's messages, addressed by product code.
class IProductMessageHandler
{
public:
    virtual ~IProductMessageHandler() = default;
    virtual void processHostMessageStr (juce::String code, juce::String message, juce::String payload) = 0;
};
