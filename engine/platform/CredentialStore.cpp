/*
 * Keeps one session token in the Secret Service, with a store in memory behind it. get, set and
 * remove take the mutex and then ask canTrySecretService which of the two to use. A failed call
 * clears secretServiceUsable and nothing sets it again, so from then on they work on the fallback
 * alone.
 */
#include "engine/platform/CredentialStore.h"

#include <libsecret/secret.h>

#include <cstdlib>

namespace platform
{
namespace
{
const SecretSchema& tokenSchema()
{
    // The entry with a null name ends the attribute list. Lookup, store and clear must pass the
    // same two attribute values, since these are what finds the item again.
    static const SecretSchema schema {
        "org.quillmere.Noxara.SessionToken",
        SECRET_SCHEMA_NONE,
        { { "application", SECRET_SCHEMA_ATTRIBUTE_STRING },
          { "account", SECRET_SCHEMA_ATTRIBUTE_STRING },
          { nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING } }
    };
    return schema;
}

constexpr const char* applicationName = "Noxara";
constexpr const char* accountName = "webSocketSessionToken";

// The error text may name the service's state but never the token; it is dropped unread.
bool failed (GError* error)
{
    if (error == nullptr)
        return false;

    g_error_free (error);
    return true;
}
} // namespace

bool CredentialStore::isUsingSecretService()
{
    std::lock_guard lock (mutex);
    return secretServiceUsable;
}

bool CredentialStore::canTrySecretService()
{
    // The caller must hold the mutex, which guards both flags. The environment is looked at once,
    // so a later change to it has no effect.
    if (! checkedForSessionBus)
    {
        checkedForSessionBus = true;

        // Without a session bus, GLib would try to launch one; there is nothing to reach.
        const char* address = std::getenv ("DBUS_SESSION_BUS_ADDRESS");
        if (address == nullptr || *address == 0)
            secretServiceUsable = false;
    }

    return secretServiceUsable;
}

juce::String CredentialStore::get()
{
    std::lock_guard lock (mutex);
    if (! canTrySecretService())
        return fallback.get();

    GError* error = nullptr;
    gchar* secret = secret_password_lookup_sync (&tokenSchema(), nullptr, &error,
                                                 "application", applicationName,
                                                 "account", accountName, nullptr);
    if (failed (error))
    {
        secretServiceUsable = false;
        return fallback.get();
    }

    juce::String token;
    // A null secret without an error means that no token is stored: the result is an empty string
    // and the service stays in use.
    if (secret != nullptr)
    {
        token = juce::String::fromUTF8 (secret);
        secret_password_free (secret);
    }
    return token;
}

bool CredentialStore::set (const juce::String& token)
{
    std::lock_guard lock (mutex);
    if (canTrySecretService())
    {
        GError* error = nullptr;
        const bool stored = secret_password_store_sync (&tokenSchema(), SECRET_COLLECTION_DEFAULT,
                                                        "Noxara: host session token", token.toRawUTF8(),
                                                        nullptr, &error,
                                                        "application", applicationName,
                                                        "account", accountName, nullptr);
        // A false return without an error is a failure too, and the token then goes to the
        // fallback.
        if (! failed (error) && stored)
            return true;

        secretServiceUsable = false;
    }

    return fallback.set (token);
}

void CredentialStore::remove()
{
    std::lock_guard lock (mutex);
    // Comes before the early return below, so a token held in memory is dropped whether or not the
    // service can be tried.
    fallback.remove();

    if (! canTrySecretService())
        return;

    GError* error = nullptr;
    secret_password_clear_sync (&tokenSchema(), nullptr, &error,
                                "application", applicationName, "account", accountName, nullptr);
    if (failed (error))
        secretServiceUsable = false;
}
} // namespace platform
