#pragma once

#include "engine/comm/MessageListener.h"

#include <juce_core/juce_core.h>

#include <map>

namespace comm
{
// Holds listener references for host messages. Nothing adds listeners yet: host messages go
// to the product manager instead.
class HostMessageSender
{
public:
    virtual ~HostMessageSender() = default;

protected:
    std::map<juce::String, juce::Array<juce::WeakReference<MessageListener>>> listeners;
};
} // namespace comm
