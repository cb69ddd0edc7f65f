/*
 * Runs a WebSocket server on the loopback interface that plays the host: the first message of a
 * connection gets the connect reply, and later `invokePlugin` messages go to the handlers set by
 * the caller. Beast does only the opening handshake; `Connection` then takes the bare socket and
 * reads and writes frames itself, so that reads can be held, a close ignored or the connection
 * reset. Network work and handlers run on one thread. Other threads change settings and read
 * histories under a mutex, and post whatever touches connections to that thread. Settings and
 * histories survive `stop()`.
 */
#include "standin/server/HostServer.h"

#include "engine/utils/JsonText.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/websocket/stream.hpp>

#include <array>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

namespace standin
{
namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using ErrorCode = boost::system::error_code;

HostServer::Reply HostServer::Reply::value (juce::var result)
{
    Reply reply;
    reply.methodRes = std::move (result);
    return reply;
}

// The handler still runs and its invocation still counts as handled; the client just gets no
// answer.
HostServer::Reply HostServer::Reply::none()
{
    Reply reply;
    reply.send = false;
    return reply;
}

// The text is sent as it stands, without the JSON envelope, so `methodRes` and the message id play
// no part. It need not be valid JSON.
HostServer::Reply HostServer::Reply::raw (juce::String text)
{
    Reply reply;
    reply.rawText = std::move (text);
    return reply;
}

namespace
{
// One server frame: never masked, always final.
std::string makeFrame (unsigned char opcode, const std::string& payload)
{
    std::string frame;
    // The top bit marks the frame as final; a text frame (opcode 1) thus starts with 0x81.
    frame.push_back ((char) (0x80 | opcode));

    const auto size = (std::uint64_t) payload.size();
    // The length takes the shortest of three forms, high byte first. A payload of 5 bytes is
    // written as 5, one of 300 as 126, 1, 44 (1 * 256 + 44), and one of 65536 or more as 127 and
    // eight bytes.
    if (size < 126)
    {
        frame.push_back ((char) size);
    }
    else if (size < 65536)
    {
        frame.push_back ((char) 126);
        frame.push_back ((char) (size >> 8));
        frame.push_back ((char) (size & 0xff));
    }
    else
    {
        frame.push_back ((char) 127);
        for (int shift = 56; shift >= 0; shift -= 8)
            frame.push_back ((char) ((size >> shift) & 0xff));
    }

    return frame + payload;
}
} // namespace

//==============================================================================
struct HostServer::Impl
{
    struct Connection;

    asio::io_context io;
    // Keeps `io.run()` from returning while no operation is pending, for instance when the reads
    // of a connection are held.
    std::optional<asio::executor_work_guard<asio::io_context::executor_type>> work;
    std::unique_ptr<tcp::acceptor> acceptor;
    std::thread thread;
    int port = 0;
    // 0 leaves the system's default size.
    int receiveBufferBytes = 0;

    // Guards the settings, histories and counters below, which the server's thread shares with the
    // callers. It is not recursive, so handlers and the frame callback are called without it;
    // otherwise they could not call the server's own setters and getters.
    mutable std::mutex mutex;
    juce::String issuedToken { "standin-token" };
    // When set, replaces the whole connect reply, token included.
    std::optional<juce::String> connectReplyText;
    ResetAfterConnect resetAfterConnect = ResetAfterConnect::never;
    bool answerConnects = true;
    bool holdReads = false;
    bool ignoreClose = false;
    bool holdReplies = false;
    std::map<std::pair<juce::String, juce::String>, Handler> handlers;
    // Used when no handler matches. If it is empty as well, the invocation is recorded but gets no
    // reply.
    Handler defaultHandler;
    std::function<void (const Frame&)> onFrame;
    // The newest entries of one kind, each with the bytes of the text it came in.
    template <typename Entry>
    struct History
    {
        std::deque<std::pair<Entry, std::int64_t>> entries;
        std::int64_t bytes = 0;

        // Drops the oldest entries until both limits hold, but keeps the newest even if it alone
        // exceeds `maxBytes`. With a limit of 100 bytes and entries of 60 and 70, the total of 130
        // drops the first and leaves 70.
        void add (Entry entry, std::int64_t size, int maxEntries, std::int64_t maxBytes)
        {
            entries.emplace_back (std::move (entry), size);
            bytes += size;
            while (entries.size() > 1 && ((int) entries.size() > maxEntries || bytes > maxBytes))
            {
                bytes -= entries.front().second;
                entries.pop_front();
            }
        }

        std::vector<Entry> list() const
        {
            std::vector<Entry> result;
            result.reserve (entries.size());
            for (const auto& entry : entries)
                result.push_back (entry.first);
            return result;
        }
    };

    int maxHistoryEntries = defaultHistoryEntries;
    std::int64_t maxHistoryBytes = defaultHistoryBytes;
    History<Frame> frames;
    History<Handshake> handshakes;
    History<Invocation> invocations;
    // Filled after the handler has returned, while `invocations` is filled before it is called; an
    // entry here means that the handler has finished.
    History<Invocation> handledInvocations;
    int connectionCount = 0;
    int invocationCount = 0;

    // Only on the server's thread. Held here, as a connection whose reads are held has no
    // operation that would keep it alive.
    std::vector<std::shared_ptr<Connection>> connections;
    // Weak pointers, so that a held reply does not keep its connection alive.
    std::vector<std::pair<std::weak_ptr<Connection>, std::string>> heldReplies;

    struct Connection : std::enable_shared_from_this<Connection>
    {
        Connection (Impl& s, int n, tcp::socket sock) : server (s), number (n), socket (std::move (sock)) {}

        Impl& server;
        const int number;
        tcp::socket socket;
        std::array<char, 65536> chunk {};
        // Bytes received but not yet parsed; may end in the middle of a frame.
        std::string inbound;
        // Collects the fragments of a message until its final frame arrives.
        std::string message;
        bool sawConnect = false;
        bool paused = false;
        bool stopped = false;
        bool ignoringClose = false;
        std::deque<std::string> writes;
        bool writing = false;
        bool closeAfterWrites = false;

        // Keeps at most one read pending: the completion handler parses what came and calls this
        // again. While reads are held it starts none and leaves `paused` set, so `setHoldReads`
        // can find the connection and resume it. That resumption is posted to this same thread, so
        // it cannot slip in between the check and the return.
        void readMore()
        {
            if (stopped || ignoringClose)
                return;

            {
                std::lock_guard lock (server.mutex);
                paused = server.holdReads;
            }
            if (paused)
                return;

            socket.async_read_some (asio::buffer (chunk), [self = shared_from_this()] (ErrorCode ec, std::size_t n) {
                if (ec)
                {
                    self->stopped = true;
                    return;
                }

                self->inbound.append (self->chunk.data(), n);
                self->parseFrames();
                self->readMore();
            });
        }

        // Handles each complete frame in the buffer and leaves an incomplete one for the next
        // read. A close or a reset during handling ends the loop, so frames behind it are not
        // processed.
        void parseFrames()
        {
            // Parsed frames are dropped from the buffer once per call, not one by one.
            std::size_t start = 0;
            const auto dropParsed = [this, &start] { inbound.erase (0, start); };

            while (! stopped && ! ignoringClose)
            {
                // Recomputed for each frame, because `start` moves past the frames already handled
                // while the buffer itself stays as it is.
                const std::size_t available = inbound.size() - start;
                if (available < 2)
                    return dropParsed();

                const auto byte = [this, start] (std::size_t i) { return (unsigned char) inbound[start + i]; };
                const bool fin = (byte (0) & 0x80) != 0;
                const int opcode = byte (0) & 0x0f;
                const bool masked = (byte (1) & 0x80) != 0;
                std::uint64_t length = byte (1) & 0x7f;
                std::size_t position = 2;

                // 126 and 127 are markers for a longer length field, not lengths. The bytes 126,
                // 1, 44 mean 256 + 44 = 300, and the payload or mask then starts at offset 4.
                if (length == 126)
                {
                    if (available < 4)
                        return dropParsed();
                    length = ((std::uint64_t) byte (2) << 8) | byte (3);
                    position = 4;
                }
                else if (length == 127)
                {
                    if (available < 10)
                        return dropParsed();
                    length = 0;
                    for (std::size_t i = 2; i < 10; ++i)
                        length = (length << 8) | byte (i);
                    position = 10;
                }

                std::array<unsigned char, 4> mask {};
                if (masked)
                {
                    if (available < position + 4)
                        return dropParsed();
                    for (std::size_t i = 0; i < 4; ++i)
                        mask[i] = byte (position + i);
                    position += 4;
                }

                // Nothing of the frame is consumed until all of it is here; the header is simply
                // read again on the next call.
                if (available < position + length)
                    return dropParsed();

                std::string payload = inbound.substr (start + position, (std::size_t) length);
                // Undoes the client's masking: byte i is XORed with mask byte i % 4, so byte 5
                // uses mask byte 1.
                if (masked)
                    for (std::size_t i = 0; i < payload.size(); ++i)
                        payload[i] = (char) ((unsigned char) payload[i] ^ mask[i % 4]);
                start += position + (std::size_t) length;

                switch (opcode)
                {
                    case 0x0:
                        // A continuation is added to the fragments so far. Pings may come between
                        // fragments, as their case leaves `message` alone.
                        message += payload;
                        if (fin)
                            server.handleMessage (*this, std::exchange (message, {}));
                        break;
                    case 0x1:
                    case 0x2:
                        message = std::move (payload);
                        if (fin)
                            server.handleMessage (*this, std::exchange (message, {}));
                        break;
                    case 0x8:
                        handleClose (payload);
                        break;
                    case 0x9:
                        // A pong has to carry the payload of the ping it answers.
                        queueWrite (makeFrame (0xA, payload));
                        break;
                    default:
                        break;
                }
            }

            dropParsed();
        }

        void handleClose (const std::string& payload)
        {
            // The code is the first two bytes, high byte first: 0x03 0xE8 is 1000. 1005 stands for
            // a close frame without a code and must not itself be sent, so the reply is then
            // empty.
            const int code = payload.size() >= 2 ? (((unsigned char) payload[0] << 8) | (unsigned char) payload[1]) : 1005;

            Frame frame;
            frame.connection = number;
            frame.isClose = true;
            frame.closeCode = code;
            frame.atMs = juce::Time::getMillisecondCounterHiRes();
            server.record (frame);

            bool ignore = false;
            {
                std::lock_guard lock (server.mutex);
                ignore = server.ignoreClose;
            }

            if (ignore)
            {
                ignoringClose = true; // read nothing more, answer nothing, keep the socket
                return;
            }

            std::string reply;
            if (code != 1005)
                reply = payload.substr (0, 2);
            // The socket is shut down once `writeNext` finds the queue empty, so frames queued
            // earlier and the close reply still go out.
            closeAfterWrites = true;
            queueWrite (makeFrame (0x8, reply));
            stopped = true;
        }

        // Frames go out in the order they were queued. Asio allows one `async_write` at a time on
        // a socket, so a frame queued during a write waits for `writeNext`.
        void queueWrite (std::string bytes)
        {
            if (! socket.is_open())
                return;

            writes.push_back (std::move (bytes));
            if (! writing)
                writeNext();
        }

        void writeNext()
        {
            if (writes.empty())
            {
                writing = false;
                if (closeAfterWrites)
                    shutDown();
                return;
            }

            writing = true;
            // The buffer points into the front element, which must stay in place until the write
            // completes. Appending to a deque does not move its elements, and the handler pops the
            // front only afterwards.
            asio::async_write (socket, asio::buffer (writes.front()), [self = shared_from_this()] (ErrorCode ec, std::size_t) {
                self->writes.pop_front();
                if (ec)
                {
                    self->writes.clear();
                    self->writing = false;
                    return;
                }
                self->writeNext();
            });
        }

        void shutDown()
        {
            ErrorCode ignored;
            socket.shutdown (tcp::socket::shutdown_both, ignored);
            socket.close (ignored);
            stopped = true;
        }

        // Lingering for zero seconds makes the close abort the connection, so the client sees a
        // reset instead of an orderly end. Unsent data is discarded.
        void reset()
        {
            ErrorCode ignored;
            socket.set_option (tcp::socket::linger (true, 0), ignored);
            socket.close (ignored);
            stopped = true;
        }
    };

    void record (const Frame& frame)
    {
        // The callback is copied under the lock and called after its release, so it may use the
        // server and may be replaced meanwhile.
        std::function<void (const Frame&)> callback;
        {
            std::lock_guard lock (mutex);
            frames.add (frame, (std::int64_t) frame.text.getNumBytesAsUTF8(), maxHistoryEntries, maxHistoryBytes);
            callback = onFrame;
        }
        if (callback)
            callback (frame);
    }

    // Each accepted socket starts the wait for the next. Closing the acceptor in `stop()`
    // completes the wait with an error, which ends the chain.
    void accept()
    {
        acceptor->async_accept ([this] (ErrorCode ec, tcp::socket socket) {
            if (ec)
                return;

            shakeHands (std::move (socket));
            accept();
        });
    }

    void shakeHands (tcp::socket socket)
    {
        int number = 0;
        {
            std::lock_guard lock (mutex);
            // Counted before the handshake, so a client that fails it still uses up a number.
            number = ++connectionCount;
        }

        // These three must outlive this function; the completion handlers share ownership of them.
        auto stream = std::make_shared<websocket::stream<tcp::socket>> (std::move (socket));
        auto request = std::make_shared<http::request<http::empty_body>>();
        auto buffer = std::make_shared<beast::flat_buffer>();

        // The upgrade request is read separately so that its target and Host field can be recorded
        // before the handshake is answered.
        http::async_read (stream->next_layer(), *buffer, *request, [this, stream, request, buffer, number] (ErrorCode ec, std::size_t) {
            if (ec)
                return;

            {
                std::lock_guard lock (mutex);
                const auto target = std::string (request->target());
                const auto hostField = std::string ((*request)[http::field::host]);
                handshakes.add ({ number, juce::String (target), juce::String (hostField) }, (std::int64_t) (target.size() + hostField.size()),
                                maxHistoryEntries, maxHistoryBytes);
            }

            stream->async_accept (*request, [this, stream, number] (ErrorCode e) {
                if (e)
                    return;

                // The socket is moved out of the WebSocket stream, which sees none of the frames
                // that follow.
                auto connection = std::make_shared<Connection> (*this, number, std::move (stream->next_layer()));
                ErrorCode ignored;
                connection->socket.set_option (tcp::no_delay (true), ignored);
                connections.push_back (connection);
                connection->readMore();
            });
        });
    }

    // Runs for each complete message. It is recorded first, so `getFrames` also shows messages
    // that are then ignored.
    void handleMessage (Connection& connection, std::string bytes)
    {
        Frame frame;
        frame.connection = connection.number;
        // Invalid UTF-8 is kept out of the framework's strings, and the nesting of a frame is
        // bounded, whatever a client sends.
        frame.text = JsonText::textFromBytes (bytes.data(), bytes.size());
        frame.atMs = juce::Time::getMillisecondCounterHiRes();
        record (frame);

        // The first message is taken as the connect request whatever it says.
        if (! connection.sawConnect)
            return answerConnect (connection, frame.text);

        // Anything but an `invokePlugin` message with exactly four arguments (message id, target
        // script, method, argument) is dropped without a reply.
        const auto message = JsonText::parse (frame.text);
        const auto* args = message.getProperty ("args", juce::var()).getArray();
        if (message.getProperty ("message", juce::var()).toString() != "invokePlugin" || args == nullptr
            || args->size() != 4)
            return;

        Invocation invocation;
        invocation.connection = connection.number;
        invocation.msgId = args->getReference (0);
        invocation.targetScript = args->getReference (1).toString();
        invocation.method = args->getReference (2).toString();
        invocation.argument = args->getReference (3);

        Handler handler;
        {
            std::lock_guard lock (mutex);
            invocations.add (invocation, (std::int64_t) bytes.size(), maxHistoryEntries, maxHistoryBytes);
            ++invocationCount;
            auto found = handlers.find ({ invocation.targetScript, invocation.method });
            // Copied, so the handler can run after the lock is released even if another thread
            // replaces it.
            handler = found != handlers.end() ? found->second : defaultHandler;
        }

        if (! handler)
            return;

        // Runs on the server's thread, so a slow handler holds up all connections.
        const auto reply = handler (invocation);
        {
            std::lock_guard lock (mutex);
            handledInvocations.add (invocation, (std::int64_t) bytes.size(), maxHistoryEntries, maxHistoryBytes);
        }
        if (! reply.send)
            return;

        const auto text = reply.rawText.has_value() ? reply.rawText->toStdString() : buildReply (reply, invocation);
        // With `copies` at 2 the client gets the same answer twice, message id included; with 0 it
        // gets none.
        for (int i = 0; i < reply.copies; ++i)
            deliver (connection.shared_from_this(), text, reply.delayMs);
    }

    // The id is returned as the value that was received, so a number stays a number, unless the
    // reply names another one. For id 7 and result true, `returnValue` holds `msgId` 7 and
    // `methodRes` true.
    static std::string buildReply (const Reply& reply, const Invocation& invocation)
    {
        auto* returned = new juce::DynamicObject();
        if (! reply.omitMsgId)
            returned->setProperty ("msgId", reply.msgId.has_value() ? *reply.msgId : invocation.msgId);
        if (! reply.omitMethodRes)
            returned->setProperty ("methodRes", reply.methodRes);

        auto* message = new juce::DynamicObject();
        message->setProperty ("returnValue", juce::var (returned));
        return juce::JSON::toString (juce::var (message), true).toStdString();
    }

    void answerConnect (Connection& connection, const juce::String& text)
    {
        // Set even if no answer follows, so the next message is treated as an invocation in any
        // case.
        connection.sawConnect = true;

        std::string reply;
        {
            std::lock_guard lock (mutex);
            // A plain text search for the quoted key; the message is not parsed, so the key counts
            // wherever it stands.
            const bool carriesToken = text.contains ("\"sessionToken\"");
            if (resetAfterConnect == ResetAfterConnect::always
                || (resetAfterConnect == ResetAfterConnect::whenTokenSent && carriesToken))
            {
                connection.reset();
                return;
            }

            if (! answerConnects)
                return;

            // A text set by the caller goes out unchanged. Otherwise the token is written through
            // the JSON formatter, which quotes and escapes it.
            reply = connectReplyText.has_value()
                        ? connectReplyText->toStdString()
                        : ("{\"sessionToken\": " + juce::JSON::toString (juce::var (issuedToken)) + "}").toStdString();
        }

        connection.queueWrite (makeFrame (0x1, reply));
    }

    // Holding is checked before the delay, so a held reply loses its delay and goes out at once
    // when released. A reply whose timer is already running is not held any more.
    void deliver (std::shared_ptr<Connection> connection, std::string text, int delayMs)
    {
        {
            std::lock_guard lock (mutex);
            if (holdReplies)
            {
                heldReplies.emplace_back (connection, std::move (text));
                return;
            }
        }

        if (delayMs <= 0)
            return connection->queueWrite (makeFrame (0x1, text));

        // The timer is captured by its own handler, which keeps it alive until it fires.
        auto timer = std::make_shared<asio::steady_timer> (io, std::chrono::milliseconds (delayMs));
        timer->async_wait ([timer, connection, text] (ErrorCode ec) {
            if (! ec)
                connection->queueWrite (makeFrame (0x1, text));
        });
    }

    // Searches from the back, where new connections are added. Stopped ones stay in the list until
    // `stop()` and have to be skipped.
    std::shared_ptr<Connection> newestConnection()
    {
        for (auto it = connections.rbegin(); it != connections.rend(); ++it)
            if (! (*it)->stopped)
                return *it;
        return nullptr;
    }
};

//==============================================================================
HostServer::HostServer() : impl (std::make_unique<Impl>()) {}

HostServer::~HostServer()
{
    stop();
}

// Returns false if the server is already running or a socket step fails. The acceptor stays local
// until all steps have succeeded, so a failure leaves no half-open server behind.
bool HostServer::start (int port)
{
    if (impl->thread.joinable())
        return false;

    ErrorCode ec;
    auto acceptor = std::make_unique<tcp::acceptor> (impl->io);
    const tcp::endpoint endpoint (asio::ip::make_address_v4 ("127.0.0.1"), (unsigned short) port);
    acceptor->open (endpoint.protocol(), ec);
    if (! ec)
        acceptor->set_option (tcp::acceptor::reuse_address (true), ec);
    // Set before listening, so that accepted sockets inherit the size.
    if (! ec && impl->receiveBufferBytes > 0)
        acceptor->set_option (asio::socket_base::receive_buffer_size (impl->receiveBufferBytes), ec);
    if (! ec)
        acceptor->bind (endpoint, ec);
    if (! ec)
        acceptor->listen (asio::socket_base::max_listen_connections, ec);
    if (ec)
        return false;

    // Read back from the socket because port 0 asks the system to choose a free one.
    impl->port = acceptor->local_endpoint().port();
    impl->acceptor = std::move (acceptor);
    impl->io.restart(); // running out of work in an earlier stop() left it stopped
    impl->work.emplace (impl->io.get_executor());
    // The first accept is queued before the thread starts, so clients can connect as soon as this
    // returns.
    impl->accept();
    impl->thread = std::thread ([this] { impl->io.run(); });
    return true;
}

// Does nothing if the server is not running. It must not be called from a handler or the frame
// callback: they run on the thread that is joined here.
void HostServer::stop()
{
    if (! impl->thread.joinable())
        return;

    // The connections belong to the server's thread, so they are closed there rather than by the
    // caller.
    asio::post (impl->io, [this] {
        ErrorCode ignored;
        impl->acceptor->close (ignored);
        for (auto& connection : impl->connections)
            connection->shutDown();
        impl->connections.clear();
        impl->heldReplies.clear();
        impl->work.reset();
        impl->io.stop();
    });

    impl->thread.join();
    impl->acceptor.reset();
    impl->io.restart();
    impl->io.poll(); // let the dropped connections' handlers release them
}

// Takes effect at the next `start()`.
void HostServer::setReceiveBufferBytes (int bytes) { impl->receiveBufferBytes = bytes; }

int HostServer::getPort() const { return impl->port; }

void HostServer::setIssuedToken (juce::String token)
{
    std::lock_guard lock (impl->mutex);
    impl->issuedToken = std::move (token);
}

void HostServer::setConnectReplyText (std::optional<juce::String> text)
{
    std::lock_guard lock (impl->mutex);
    impl->connectReplyText = std::move (text);
}

void HostServer::setResetAfterConnect (ResetAfterConnect when)
{
    std::lock_guard lock (impl->mutex);
    impl->resetAfterConnect = when;
}

void HostServer::setAnswerConnect (bool shouldAnswer)
{
    std::lock_guard lock (impl->mutex);
    impl->answerConnects = shouldAnswer;
}

// A read already under way still completes and its frames are handled; the hold applies from the
// next read on.
void HostServer::setHoldReads (bool shouldHold)
{
    {
        std::lock_guard lock (impl->mutex);
        impl->holdReads = shouldHold;
    }

    if (! shouldHold && impl->thread.joinable())
        asio::post (impl->io, [this] {
            // Only paused connections are resumed, as the others have a read pending and must not
            // start a second one.
            for (auto& connection : impl->connections)
                if (connection->paused)
                    connection->readMore();
        });
}

void HostServer::setIgnoreClose (bool shouldIgnore)
{
    std::lock_guard lock (impl->mutex);
    impl->ignoreClose = shouldIgnore;
}

// Turning this off affects later replies only; those already held wait for `releaseHeldReplies`.
void HostServer::setHoldReplies (bool shouldHold)
{
    std::lock_guard lock (impl->mutex);
    impl->holdReplies = shouldHold;
}

// Sends what is held at the moment the posted function runs, in order of arrival or reversed. It
// does not end the holding, so later replies are still kept back while that is on.
void HostServer::releaseHeldReplies (bool reversed)
{
    asio::post (impl->io, [this, reversed] {
        auto held = std::exchange (impl->heldReplies, {});
        if (reversed)
            std::reverse (held.begin(), held.end());

        for (auto& [weak, text] : held)
            if (auto connection = weak.lock())
                connection->queueWrite (makeFrame (0x1, text));
    });
}

// Both names must match exactly, and a second call for the same pair replaces the first. An empty
// handler stays in the map and silences the method even if a default handler is set.
void HostServer::setHandler (const juce::String& targetScript, const juce::String& method, Handler handler)
{
    std::lock_guard lock (impl->mutex);
    impl->handlers[{ targetScript, method }] = std::move (handler);
}

void HostServer::setDefaultHandler (Handler handler)
{
    std::lock_guard lock (impl->mutex);
    impl->defaultHandler = std::move (handler);
}

void HostServer::setOnFrame (std::function<void (const Frame&)> callback)
{
    std::lock_guard lock (impl->mutex);
    impl->onFrame = std::move (callback);
}

// The newest connection is chosen when the posted function runs, not at the call; with none open
// the text is dropped.
void HostServer::sendText (const juce::String& text)
{
    asio::post (impl->io, [this, bytes = text.toStdString()] {
        if (auto connection = impl->newestConnection())
            connection->queueWrite (makeFrame (0x1, bytes));
    });
}

std::vector<HostServer::Frame> HostServer::getFrames() const
{
    std::lock_guard lock (impl->mutex);
    return impl->frames.list();
}

std::vector<HostServer::Frame> HostServer::getFramesOf (int connection) const
{
    std::vector<Frame> result;
    std::lock_guard lock (impl->mutex);
    for (const auto& [frame, size] : impl->frames.entries)
        if (frame.connection == connection)
            result.push_back (frame);
    return result;
}

std::vector<HostServer::Handshake> HostServer::getHandshakes() const
{
    std::lock_guard lock (impl->mutex);
    return impl->handshakes.list();
}

std::vector<HostServer::Invocation> HostServer::getHandledInvocations() const
{
    std::lock_guard lock (impl->mutex);
    return impl->handledInvocations.list();
}

std::vector<HostServer::Invocation> HostServer::getInvocations() const
{
    std::lock_guard lock (impl->mutex);
    return impl->invocations.list();
}

// Keeps counting when the history drops old entries, so it can exceed the number of handshakes
// listed.
int HostServer::getConnectionCount() const
{
    std::lock_guard lock (impl->mutex);
    return impl->connectionCount;
}

int HostServer::getInvocationCount() const
{
    std::lock_guard lock (impl->mutex);
    return impl->invocationCount;
}

void HostServer::setHistoryLimits (int maxEntries, std::int64_t maxBytes)
{
    std::lock_guard lock (impl->mutex);
    // At least one entry is kept. The limits are applied at the next addition to a history; what
    // is stored now is not trimmed here.
    impl->maxHistoryEntries = juce::jmax (1, maxEntries);
    impl->maxHistoryBytes = maxBytes;
}
} // namespace standin
