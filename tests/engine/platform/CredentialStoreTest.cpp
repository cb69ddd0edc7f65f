/*
 * Takes the memory store and the desktop store through the same set, get and remove steps, then
 * checks that the desktop store without a session bus leaves nothing on disk. Each test declares
 * NoSessionBus first, so the variable is gone before a store is made and comes back only after the
 * store is destroyed.
 */
#include "engine/platform/CredentialStore.h"
#include "engine/platform/MemoryCredentialStore.h"

#include "support/ScopedEnvironmentVariable.h"
#include "support/TestEnvironment.h"

#include <cstdlib>

namespace
{
namespace credential_store_test
{
namespace
{
// Without a session bus there is no Secret Service to reach: the store keeps the token in
// memory for the run, and nothing lands in a file under HOME.
struct NoSessionBus
{
    quill::test::ScopedEnvironmentVariable bus { "DBUS_SESSION_BUS_ADDRESS", std::nullopt };
};

juce::StringArray filesUnder (const juce::File& folder)
{
    juce::StringArray names;
    for (const auto& entry : juce::RangedDirectoryIterator (folder, true, "*", juce::File::findFiles))
        names.add (entry.getFile().getFullPathName());
    return names;
}
} // namespace

TEST (CredentialStore, KeepsReplacesAndRemovesTheToken)
{
    NoSessionBus noBus;
    platform::MemoryCredentialStore memory;
    platform::CredentialStore desktop;

    // The casts give both pointers one type, without which the list's element type could not be
    // deduced.
    for (platform::ICredentialStore* store : { (platform::ICredentialStore*) &memory, (platform::ICredentialStore*) &desktop })
    {
        EXPECT_TRUE (store->get().isEmpty());
        EXPECT_TRUE (store->set ("first-token"));
        EXPECT_EQ (store->get(), "first-token");
        EXPECT_TRUE (store->set ("second-token"));
        EXPECT_EQ (store->get(), "second-token");
        store->remove();
        EXPECT_TRUE (store->get().isEmpty());
    }

    // Confirms that the steps above ran on the fallback and not on a real keyring.
    EXPECT_FALSE (desktop.isUsingSecretService());
}

TEST (CredentialStore, MemoryFallbackWritesNoFile)
{
    NoSessionBus noBus;
    const auto before = filesUnder (quill::test::TestEnvironment::getHome());

    platform::CredentialStore store;
    store.set ("secret-value-123");
    EXPECT_EQ (store.get(), "secret-value-123");

    const auto after = filesUnder (quill::test::TestEnvironment::getHome());
    EXPECT_EQ (after, before);
    // Equal file lists would not reveal a token added to a file that already existed, so the
    // contents are searched too.
    for (const auto& name : after)
        EXPECT_FALSE (juce::File (name).loadFileAsString().contains ("secret-value-123")) << name;
}
} // namespace credential_store_test
} // namespace
