/*
 * The token sits in one member that get, set and remove touch only under the same mutex, so calls
 * from several threads take turns.
 */
#include "engine/platform/MemoryCredentialStore.h"

namespace platform
{
juce::String MemoryCredentialStore::get()
{
    std::lock_guard lock (mutex);
    return token;
}

bool MemoryCredentialStore::set (const juce::String& newToken)
{
    std::lock_guard lock (mutex);
    token = newToken;
    return true;
}

void MemoryCredentialStore::remove()
{
    std::lock_guard lock (mutex);
    token = {};
}
} // namespace platform
