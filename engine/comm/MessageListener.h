/*
 * Declares the receiving side of host messages, built so that holders can keep weak references.
 */
#pragma once

#include <juce_core/juce_core.h>

namespace comm
{
class MessageListener
{
public:
    virtual ~MessageListener() = default;
    virtual void onMessage (juce::String type, juce::String payload) = 0;

private:
    JUCE_DECLARE_WEAK_REFERENCEABLE (MessageListener)
};
} // namespace comm
