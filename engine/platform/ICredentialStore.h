#pragma once

#include <juce_core/juce_core.h>

namespace platform
{
// Where the host's session token is kept between runs. Used on the message thread only.
// Implementations never write the token to a plain file or a log.
class ICredentialStore
{
public:
    virtual ~ICredentialStore() = default;

    // The stored token, or an empty text when there is none.
    virtual juce::String get() = 0;

    // Keeps the token; false when the store refused it.
    virtual bool set (const juce::String& token) = 0;

    virtual void remove() = 0;
};
} // namespace platform
