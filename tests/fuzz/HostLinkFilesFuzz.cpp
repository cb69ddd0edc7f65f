#include "FuzzTarget.h"

#include "engine/comm/IProductMessageHandler.h"
#include "engine/state/KitPaths.h"
#include "engine/comm/Comm.h"
#include "engine/core/db/TextFileDatabase.h"
#include "engine/utils/LeadingInt.h"

#include <cerrno>
#include <cstdlib>
#include <limits>

namespace
{
struct CountingHandler : IProductMessageHandler
{
    void processHostMessageStr (juce::String, juce::String, juce::String) override { ++calls; }
    int calls = 0;
};

// The host-link file the bytes stand for, read by the host link.
void hostLinkFile (const char* name, const std::uint8_t* data, std::size_t size)
{
    const auto temp = KitPaths::getTempDirectory();
    temp.deleteRecursively();
    temp.createDirectory();
    temp.getChildFile (name).replaceWithData (data, size);

    CountingHandler handler;
    AppState appState { juce::ValueTree (AppState::APP_STATE), "AppState.xml" };
    comm::Comm link (appState, handler);
    const auto handled = link.processHostOutbox();
    quill::fuzz::require (handled >= handler.calls, "every line handed on counts");
    quill::fuzz::require (link.processHostOutbox() == 0, "no host line is handled twice");
    link.consumeHostVersion();
}

// The integer readers against the C library's reading of the same digits.
void leadingInts (const std::uint8_t* data, std::size_t size)
{
    const auto text = quill::fuzz::asText (data, size);
    const auto clamped = LeadingInt::clamped (text);
    const auto inRange = LeadingInt::inRange (text);

    const auto ascii = text.trimStart().toStdString();
    errno = 0;
    const auto reference = ascii.empty() || (ascii[0] != '+' && ascii[0] != '-' && (ascii[0] < '0' || ascii[0] > '9'))
                               ? 0LL
                               : std::strtoll (ascii.c_str(), nullptr, 10);
    const bool fits = errno != ERANGE && reference >= std::numeric_limits<int>::min() && reference <= std::numeric_limits<int>::max();

    if (fits)
    {
        quill::fuzz::require (inRange == std::optional<int> ((int) reference), "a text in range reads as its integer");
        quill::fuzz::require (clamped == (int) reference, "a text in range reads as its integer, clamped or not");
    }
}
} // namespace

// The files the host link reads (host outbox, the two state files, the host version), the
// older releases' text databases, and the integer reading they share.
QUILL_FUZZ_TARGET (hostLinkFiles)
{
    static const char* const files[] = { "hostOutbox.txt", "guestCommState.txt", "hostCommState.txt", "guestOutbox.txt", "hostVersion.txt" };
    const auto input = quill::fuzz::splitMode (data, size, 7);

    if (input.mode < 5)
        return hostLinkFile (files[input.mode], input.data, input.size);

    if (input.mode == 5)
    {
        // Read from the file, as the database reads it: the sanitizers see a read past the
        // end of what the file held.
        core::db::TextFileDatabase database ("Preferences", "automation");
        const auto file = database.getDatabaseFile();
        file.getParentDirectory().createDirectory();
        file.replaceWithData (input.data, input.size);
        database.loadFileToMap();
        database.getVarFromMap ("section", "key");
        return;
    }

    leadingInts (input.data, input.size);
}
