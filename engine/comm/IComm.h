#pragma once

#include <juce_core/juce_core.h>

namespace comm
{
// The host link's outbox side as the rest of the application sees it.
class IComm
{
public:
    virtual int processHostOutbox() = 0;
    virtual juce::String getGuestOutboxFileContents() = 0;
    virtual void setGuestOutboxFileContents (juce::StringRef text) = 0;
    virtual ~IComm() = default;
};
} // namespace comm
