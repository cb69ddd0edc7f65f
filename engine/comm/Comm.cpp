/*
 * Exchanges numbered text lines with the host through files in the temp folder, and passes script
 * calls on to the WebSocketManager. processHostOutbox() hands new host lines to the product
 * handler, while sendMessage() appends to the guest outbox. Both share two counters, the last id
 * sent and the last id received, which are kept in guestCommState.txt and read again before use.
 * Each also ends by trimming from the guest outbox what the host has confirmed.
 */
#include "engine/comm/Comm.h"

#include "engine/comm/IProductMessageHandler.h"
#include "engine/state/KitPaths.h"
#include "engine/state/TreeFiles.h"
#include "engine/comm/web-socket/WebSocketManager.h"
#include "engine/gfx/Dialogs.h"
#include "engine/platform/HostPresence.h"
#include "engine/platform/RegularFileReader.h"
#include "engine/utils/LeadingInt.h"

#include <limits>
#include <optional>

namespace comm
{
const juce::Identifier Comm::COMM_STATE ("COMM_STATE");

namespace
{
// Outbox and state files are small; anything larger is not one of them.
constexpr juce::int64 maxLinkFileBytes = 64 * 1024 * 1024;

juce::StringArray readLines (const juce::File& file)
{
    return platform::readLines (file, maxLinkFileBytes);
}

// An id or count: the leading integer, when it leaves room for a next one. Anything beyond
// would become a high mark that no later message can pass.
std::optional<int> readId (const juce::String& text)
{
    const auto id = LeadingInt::inRange (text);
    if (id.has_value() && *id == std::numeric_limits<int>::max())
        return std::nullopt;
    return id;
}
} // namespace

Comm::Comm (AppState state, IProductMessageHandler& handler)
    : appState (std::move (state)), productMessageHandler (handler),
      webSocketManager (std::make_unique<WebSocketManager> (appState))
{
    webSocketManager->setAlertFunction ([] (juce::String text) { gfx::alert (text, nullptr); });
    // The folder must exist before the files in it are written, and KitPaths itself creates none.
    KitPaths::getTempDirectory().createDirectory();
    olderHost = KitPaths::isOlderHostInstallation();
    TreeFiles::readTree (tempFile ("Comm"), commState);
}

Comm::~Comm() = default;

juce::File Comm::tempFile (const char* name) const
{
    return KitPaths::getTempDirectory().getChildFile (name);
}

// Both counters start again from 0, so a missing file or an unreadable value leaves 0 and not the
// value held in memory.
void Comm::readGuestCommState()
{
    messageCounter = 0;
    lastReceived = 0;
    for (const auto& line : readLines (tempFile ("guestCommState.txt")))
    {
        const auto eq = line.indexOfChar ('=');
        if (line.startsWithChar ('=') || eq < 0)
            continue;
        // Skips the equals sign and the letter after it: in "currentMessageId=G12" the sign is at
        // 16, so the number is read from 18.
        const auto value = readId (line.substring (eq + 2));
        if (! value.has_value())
            continue;
        if (line.startsWith ("currentMessageId"))
            messageCounter = *value;
        else if (line.startsWith ("lastReceived"))
            lastReceived = *value;
    }
}

void Comm::writeGuestCommState()
{
    tempFile ("guestCommState.txt")
        .replaceWithText ("currentMessageId=G" + juce::String (messageCounter) + "\r\nlastReceived=H" + juce::String (lastReceived));
}

// Reads the whole host outbox each time and relies on lastReceived to pass over lines taken
// earlier. Empty lines and those starting with x are skipped. Returns how many lines were newly
// taken.
int Comm::processHostOutbox()
{
    readGuestCommState();

    int handled = 0;
    for (const auto& line : readLines (tempFile ("hostOutbox.txt")))
        if (line.isNotEmpty() && ! line.startsWithChar ('x') && handleHostLine (line))
            ++handled;

    writeGuestCommState();
    trimGuestOutbox();
    return handled;
}

// Splits a line such as "H7:NOX.show|a|b" into id 7, product "NOX", message "show" and payload
// "a|b"; only the first bar separates, so the payload may hold more of them.
bool Comm::handleHostLine (const juce::String& line)
{
    const auto bar = line.indexOfChar ('|');
    // Without a bar at index 2 or later the header is empty, and pieces[0] is then an empty
    // string, as JUCE returns for an index out of range.
    const auto header = bar >= 2 ? line.substring (1, bar) : juce::String();
    const auto pieces = juce::StringArray::fromTokens (header, ":", "");

    const auto readable = readId (pieces[0]);
    // Ids must rise but need not be consecutive: after 7, a 9 is taken, and an 8 that comes later
    // is passed over.
    if (! readable.has_value() || *readable <= lastReceived)
        return false;

    const auto id = *readable;

    // Recorded before the message is handled, so that a message is never handled twice,
    // whatever handling it leads to.
    lastReceived = id;
    writeGuestCommState();

    const auto type = pieces[1];
    const auto payload = line.substring (bar + 1);
    const auto dot = type.indexOfChar ('.');
    // A type without a dot reaches no handler, yet its id is used up and the line counts as
    // handled.
    if (dot >= 0)
        productMessageHandler.processHostMessageStr (type.substring (0, dot), type.substring (dot + 1), payload);
    return true;
}

void Comm::trimGuestOutbox()
{
    // Stays -1 when the host has confirmed nothing readable, which is below every id written here,
    // so no message is dropped.
    int confirmed = -1;
    for (const auto& line : readLines (tempFile ("hostCommState.txt")))
    {
        const auto eq = line.indexOfChar ('=');
        if (line.startsWith ("lastReceived") && eq > 0)
        {
            confirmed = readId (line.substring (eq + 2)).value_or (-1);
            break;
        }
    }

    auto lines = readLines (tempFile ("guestOutbox.txt"));
    lines.removeEmptyStrings();

    // Starts past the end, so the file is emptied when every message is confirmed. With 5
    // confirmed and G4, G5, G6 in the file, firstKept becomes 2 and only G6 stays. Lines after the
    // first kept one are not checked.
    int firstKept = lines.size();
    for (int i = 0; i < lines.size(); ++i)
    {
        const auto& line = lines[i];
        const auto colon = line.indexOfChar (':');
        if (line.startsWithChar ('!') || colon < 0)
            continue;
        // An unreadable id counts as the largest int, which readId never returns, so that line is
        // kept.
        if (readId (line.substring (1, colon)).value_or (std::numeric_limits<int>::max()) > confirmed)
        {
            firstKept = i;
            break;
        }
    }

    juce::String text;
    for (int i = firstKept; i < lines.size(); ++i)
        text << lines[i] << "\r\n";
    tempFile ("guestOutbox.txt").replaceWithText (text);
}

bool Comm::sendMessage (juce::StringRef message)
{
    const juce::String text (message);
    // One message is one line of the outbox, so a line break inside it would split it. It is
    // refused before an id is used.
    if (text.containsAnyOf ("\r\n"))
        return false;

    readGuestCommState();
    ++messageCounter;
    // The new id is stored before the line is appended, so a stop between the two skips an id
    // instead of using it twice.
    writeGuestCommState();

    tempFile ("guestOutbox.txt").appendText ("G" + juce::String (messageCounter) + ":" + text + "\r\n");
    // Called only after the line is in the file, so the message is already there to be read.
    webSocketManager->sendInvokeMsg();
    trimGuestOutbox();
    return true;
}

juce::String Comm::getGuestOutboxFileContents()
{
    return tempFile ("guestOutbox.txt").loadFileAsString();
}

void Comm::setGuestOutboxFileContents (juce::StringRef text)
{
    TreeFiles::replaceWithCrlfText (tempFile ("guestOutbox.txt"), text);
}

// Takes the first line as the version and leaves the file in place; with no lines, the stored
// version stays as it was.
bool Comm::consumeHostVersion()
{
    const auto lines = readLines (tempFile ("hostVersion.txt"));
    if (lines.isEmpty())
        return false;
    appState.tree.setProperty (AppState::hostVersion, LeadingInt::clamped (lines[0]), nullptr);
    return true;
}

void Comm::invokeHostScriptPluginViaWebSocket (juce::String targetScript, juce::String method, juce::var argument,
                                               Callback callback, bool pressureLimited)
{
    if (pressureLimited)
        webSocketManager->sendInvokePluginMsgWithPressureLimit (targetScript, method, argument, std::move (callback));
    else
        webSocketManager->sendInvokePluginMsg (targetScript, method, argument, std::move (callback), {}, {}, false);
}

void Comm::invokeHostScriptConnectionRequest (Callback callback)
{
    webSocketManager->sendInvokePluginMsg ("Ombra", "connectRequest", {}, std::move (callback), {}, {}, false);
}

void Comm::purgePlaybackPendingResponses()
{
    webSocketManager->purgePlaybackPendingResponses();
}

void Comm::beginShutDown()
{
    webSocketManager->beginShutDown();
}

bool Comm::isMasterAlive() const
{
    // Which check applies was settled once, in the constructor.
    return olderHost ? platform::masterIsAliveSibelius75() : platform::masterIsAlive();
}

void Comm::shutDown()
{
    webSocketManager->closeSession();
    TreeFiles::writeTree (tempFile ("Comm"), commState);
}
} // namespace comm
