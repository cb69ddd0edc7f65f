#include "engine/platform/MemoryCredentialStore.h"

namespace platform
{
juce::String MemoryCredentialStore::get() { return token; }

bool MemoryCredentialStore::set (const juce::String& newToken)
{
    token = newToken;
    return true;
}

void MemoryCredentialStore::remove() { token = {}; }
} // namespace platform
