/*
 * Elects one process per kit root with a file lock and passes later command lines to it over a
 * Unix socket. becomePrimary comes first, and its answer decides whether the process goes on to
 * listen or to sendToPrimary. The lock is held through lockHandle until destruction, and listen
 * does nothing without it. One connection carries one command line, ended by closing the socket.
 * Listener reads it on its own thread and posts it to the message thread.
 */
#include "engine/platform/SingleInstance.h"

#include "engine/platform/PrivateTempFolder.h"

#include <juce_events/juce_events.h>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform
{
namespace
{
// Both ends use this limit: the sender cuts a longer command line to it, and the reader takes in
// no more.
constexpr size_t maxCommandLineBytes = 64 * 1024;

bool fillAddress (sockaddr_un& address, const juce::String& path)
{
    std::memset (&address, 0, sizeof (address));
    address.sun_family = AF_UNIX;
    const auto* utf8 = path.toRawUTF8();
    // The terminating zero must fit as well, so with 108 bytes of room the longest path accepted
    // is 107 bytes.
    if (std::strlen (utf8) >= sizeof (address.sun_path))
        return false;
    std::strncpy (address.sun_path, utf8, sizeof (address.sun_path) - 1);
    return true;
}

} // namespace

class SingleInstance::Listener : public juce::Thread
{
public:
    // Takes ownership of the socket handle.
    Listener (int socketHandle, std::function<void (juce::String)> callback)
        : juce::Thread ("Single instance listener"), handle (socketHandle), onCommandLine (std::move (callback))
    {
    }

    ~Listener() override
    {
        // The thread must have stopped before the handle is closed, since run polls and accepts on
        // it.
        stopThread (2000);
        ::close (handle);
    }

    void run() override
    {
        while (! threadShouldExit())
        {
            pollfd waiting { handle, POLLIN, 0 };
            // The wait is cut to 100 ms so that a request to stop is noticed even when nobody
            // connects.
            if (::poll (&waiting, 1, 100) <= 0)
                continue;

            const int client = ::accept (handle, nullptr, nullptr);
            if (client < 0)
                continue;

            ucred peer {};
            socklen_t peerSize = sizeof (peer);
            // The kernel reports which user is connected; a connection from another user is closed
            // unread. A connection that sends nothing still delivers an empty text.
            if (::getsockopt (client, SOL_SOCKET, SO_PEERCRED, &peer, &peerSize) == 0 && peer.uid == ::getuid())
                deliver (readAll (client));
            ::close (client);
        }
    }

private:
    static juce::String readAll (int client)
    {
        juce::MemoryBlock received;
        char buffer[4096];
        for (;;)
        {
            pollfd waiting { client, POLLIN, 0 };
            // A sender that stays silent for a second ends the reading, so it cannot hold the
            // listener for good. What arrived until then is kept.
            if (::poll (&waiting, 1, 1000) <= 0)
                break;
            const auto n = ::read (client, buffer, sizeof (buffer));
            // Zero is the normal end: the sender has closed. A chunk that would exceed the limit
            // is dropped, and the text before it is still delivered; sixteen full chunks of 4096
            // bytes make exactly 65536 and fit.
            if (n <= 0 || received.getSize() + (size_t) n > maxCommandLineBytes)
                break;
            received.append (buffer, (size_t) n);
        }
        return received.toString();
    }

    void deliver (juce::String commandLine)
    {
        // The posted call holds its own copies of the callback and the text, so it can run after
        // this Listener is gone. Whatever the callback refers to must still exist then.
        juce::MessageManager::callAsync ([callback = onCommandLine, commandLine]
        {
            // An exception from the callback ends here instead of reaching the message loop.
            try { callback (commandLine); }
            catch (...) {}
        });
    }

    int handle;
    std::function<void (juce::String)> onCommandLine;
};

SingleInstance::SingleInstance (const juce::File& kitRoot)
{
    // The hash has at most 16 hex digits however deep the kit root is. For user 1000 the socket
    // path is then at most 41 bytes long.
    const auto key = juce::String::toHexString (kitRoot.getFullPathName().hashCode64());
    folderPath = "/tmp/quillmere-" + juce::String ((int) ::getuid());
    lockPath = folderPath + "/" + key + ".lock";
    socketPath = folderPath + "/" + key + ".sock";
}

SingleInstance::~SingleInstance()
{
    if (listener != nullptr)
    {
        // The order matters: the listener stops, the socket file goes, and only then is the lock
        // released. With the lock released first, a new instance could already have bound its own
        // socket at this path, and the unlink would remove it.
        listener.reset();
        ::unlink (socketPath.toRawUTF8());
    }
    if (lockHandle >= 0)
        ::close (lockHandle);
}

bool SingleInstance::becomePrimary()
{
    // Without the folder or the lock file the process runs as primary but holds no lock, so listen
    // returns at once and later launches cannot reach it.
    if (! makePrivateFolder (folderPath))
        return true;

    lockHandle = ::open (lockPath.toRawUTF8(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lockHandle < 0)
        return true;

    // The lock belongs to the open descriptor and ends when that is closed, also after a crash, so
    // a leftover lock file does not block the next start.
    if (::flock (lockHandle, LOCK_EX | LOCK_NB) == 0)
        return true;

    ::close (lockHandle);
    lockHandle = -1;
    return false;
}

void SingleInstance::listen (std::function<void (juce::String)> onAnotherInstance)
{
    sockaddr_un address;
    if (lockHandle < 0 || ! fillAddress (address, socketPath))
        return;

    const int handle = ::socket (AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (handle < 0)
        return;

    // A socket file left by a crashed instance: the lock proves nobody listens on it.
    ::unlink (socketPath.toRawUTF8());
    if (::bind (handle, reinterpret_cast<sockaddr*> (&address), sizeof (address)) != 0 || ::listen (handle, 8) != 0)
    {
        ::close (handle);
        return;
    }
    ::chmod (socketPath.toRawUTF8(), 0600);

    // From here the Listener closes the handle.
    listener = std::make_unique<Listener> (handle, std::move (onAnotherInstance));
    listener->startThread();
}

bool SingleInstance::sendAll (int handle, const char* bytes, size_t size)
{
    while (size > 0)
    {
        // MSG_NOSIGNAL: a running instance that closes the socket early must not kill this
        // launch with SIGPIPE; the send fails with EPIPE instead.
        const auto n = ::send (handle, bytes, size, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        // A send may take only part: if 60 of 100 bytes went out, the next round sends the
        // remaining 40 from byte 60.
        bytes += n;
        size -= (size_t) n;
    }
    return true;
}

bool SingleInstance::sendToPrimary (const juce::String& commandLine)
{
    sockaddr_un address;
    if (! makePrivateFolder (folderPath) || ! fillAddress (address, socketPath))
        return false;

    // The running instance may still be starting: give it a moment to listen.
    for (int attempt = 0; attempt < 40; ++attempt)
    {
        // Each attempt uses a fresh socket, because one whose connect failed cannot portably be
        // used again.
        const int handle = ::socket (AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (handle < 0)
            return false;

        if (::connect (handle, reinterpret_cast<sockaddr*> (&address), sizeof (address)) == 0)
        {
            const auto* bytes = commandLine.toRawUTF8();
            const bool ok = sendAll (handle, bytes, juce::jmin (std::strlen (bytes), maxCommandLineBytes));
            ::close (handle);
            return ok;
        }

        ::close (handle);
        // Forty attempts with 50 ms after each give the other process about two seconds. Once
        // connected there is no second try: the result of sendAll is final.
        juce::Thread::sleep (50);
    }
    return false;
}
} // namespace platform
