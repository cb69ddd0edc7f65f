#pragma once

#include <juce_core/juce_core.h>

namespace platform
{
// Where the host's session token is kept between runs. A call may block for as long as the
// desktop's keyring takes to answer, so it is never made on the message thread; calls may
// come from more than one thread, one at a time or not, and implementations are safe for
// that. Implementations never write the token to a plain file or a log.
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
