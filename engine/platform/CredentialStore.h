#pragma once

#include "engine/platform/MemoryCredentialStore.h"

#include <mutex>

namespace platform
{
// The session token in the desktop's Secret Service (through libsecret). When no session
// bus or no Secret Service can be reached, or the service fails once, the token is kept in
// memory for the rest of the run instead; it never goes to a file.
class CredentialStore : public ICredentialStore
{
public:
    juce::String get() override;
    bool set (const juce::String& token) override;
    void remove() override;

    // False once the Secret Service has been found missing or failing.
    bool isUsingSecretService();

private:
    std::recursive_mutex mutex;
    bool secretServiceUsable = true;
    bool checkedForSessionBus = false;
    MemoryCredentialStore fallback;

    bool canTrySecretService();
};
} // namespace platform
