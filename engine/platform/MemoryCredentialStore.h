#pragma once

#include "engine/platform/ICredentialStore.h"

#include <mutex>

namespace platform
{
// Holds the token for the life of the object only: the fallback when no protected storage
// can be reached, and the store that tests use.
class MemoryCredentialStore : public ICredentialStore
{
public:
    juce::String get() override;
    bool set (const juce::String& token) override;
    void remove() override;

private:
    std::mutex mutex;
    juce::String token;
};
} // namespace platform
