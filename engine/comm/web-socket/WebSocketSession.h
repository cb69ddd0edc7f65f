#pragma once

#include <juce_core/juce_core.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/multi_buffer.hpp>
#include <boost/beast/websocket/stream.hpp>

#include <deque>
#include <functional>
#include <map>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

// One connection to the host's WebSocket remote interface, for one run of the network
// thread: connecting and introducing the application, the two send queues of invocations,
// matching the host's replies to their callbacks, and closing. Always held by shared_ptr;
// every asynchronous operation keeps the session alive until it completes.
//
// Operations on the connection start only on the thread that runs the event loop. The
// public calls below may come from the message thread: they change the queues under the
// shared mutex and post the rest to the event loop.
class WebSocketSession : public std::enable_shared_from_this<WebSocketSession>
{
public:
    using Callback = std::function<void (juce::var)>;
    using Clock = std::function<double()>;
    using AlertFunction = std::function<void (juce::String)>;

    // The largest reply accepted.
    static constexpr std::uint64_t maxReplyBytes = 512ull * 1024 * 1024;

    struct PendingInvoke
    {
        int msgId = 0;
        juce::String targetScript;
        juce::String method;
        juce::var argument;
        bool normal = true;
        std::shared_ptr<std::string> frameText;
        Callback callback;
    };

    struct PendingResponseEntry
    {
        Callback callback;
        std::optional<double> expiresAt;
        bool discardOnExpiry = false;
        bool pressureLimited = false;
    };

    static const juce::String shortConnectionAlert;
    static const juce::String connectFeatureAlert;

    // Queued requests still waiting at a close are written first, for at most this long;
    // then the closing handshake gets this long before the connection is abandoned.
    static constexpr int defaultCloseFlushMs = 2000;
    static constexpr int defaultCloseHandshakeMs = 1000;
    static constexpr int reconnectDelayMs = 500;
    static constexpr int transportExpiryMs = 3000;

    explicit WebSocketSession (boost::asio::io_context& eventLoop);
    ~WebSocketSession();

    void setQueueMutex (std::recursive_mutex* mutex);
    void setSessionToken (juce::String token);

    // Called on the network thread with every new token, also an empty one.
    void setOnSessionTokenChanged (std::function<void (juce::String)> callback);

    // Shows a connection alert; it is posted to the message thread and called there.
    void setAlertFunction (AlertFunction function);

    // Milliseconds on a monotonic counter, for the expiry of awaited replies.
    void setClock (Clock clock);

    // The two bounds of a close (see above).
    void setCloseTimeouts (int flushMs, int handshakeMs);

    // Starts connecting to the loopback address at the given port. Returns at once.
    void run (juce::StringRef host, juce::StringRef port);

    // Writes what is queued, then closes the connection with code 1000.
    void close();

    // Ready once the session object has been destroyed.
    std::future<void> get_close_future();

    void sendInvokePluginMsg (int msgId, juce::String targetScript, juce::String method, juce::var argument,
                              Callback callback, std::optional<int> pressureLimit, std::optional<int> expiryMs,
                              bool discardOnExpiry);
    void purgePlaybackPendingResponses();

    // True once the session can do no more work: it failed for good, was closed, or the
    // host closed the connection. A request must then go to a new session.
    bool hasEnded() const;
    bool isConnected() const;
    bool isWriteInFlight() const;

    // Calls each callback once on the message thread with the failed reply (WebSocketAction),
    // then releases it there.
    static void failOnMessageThread (std::vector<Callback> callbacks);

    static std::string buildConnectMessage (const juce::String& token);
    static std::string buildInvocationMessage (const PendingInvoke& invoke);

private:
    using Stream = boost::beast::websocket::stream<boost::asio::ip::tcp::socket>;
    using ErrorCode = boost::system::error_code;

    class OptionalLock
    {
    public:
        explicit OptionalLock (std::recursive_mutex* m) : mutex (m) { if (mutex != nullptr) mutex->lock(); }
        ~OptionalLock() { if (mutex != nullptr) mutex->unlock(); }

    private:
        std::recursive_mutex* mutex;
        JUCE_DECLARE_NON_COPYABLE (OptionalLock)
    };

    std::function<void (juce::String)> onSessionTokenChanged;
    std::recursive_mutex* queueMutex = nullptr;
    boost::asio::io_context& eventLoop;
    std::shared_ptr<Stream> connection;
    boost::beast::multi_buffer readBuffer;
    juce::String host, port;
    bool priorityWriteInFlight = false;
    bool normalWriteInFlight = false;
    bool connectReplyPending = false;
    std::optional<int> priorityInFlightId, normalInFlightId;
    std::deque<PendingInvoke> priorityQueue, normalQueue;
    std::unordered_map<int, PendingResponseEntry> pendingResponses;
    // Ids of the invocations written and not answered yet, oldest first.
    std::deque<int> awaitingReplies;
    static constexpr std::size_t maxAwaitedReplies = 4096;
    bool closeRequested = false;
    std::promise<void> closePromise;
    juce::String sessionToken;
    boost::asio::steady_timer reconnectTimer;

    // The discardable entries by expiry time, so that a purge looks only at what is due.
    // Entries removed by other means leave their line here until it comes due.
    std::multimap<double, int> expiringResponses;

    boost::asio::steady_timer closeTimer;
    int closeFlushMs = defaultCloseFlushMs;
    int closeHandshakeMs = defaultCloseHandshakeMs;
    AlertFunction alertFunction;
    Clock clock;
    int generation = 0; // completions of an abandoned connection carry an older number
    bool connected = false;
    bool ended = false;
    bool reconnectScheduled = false;
    bool closingHandshakeStarted = false;
    bool flushTimeUp = false;

    double now() const;
    void startConnecting();
    void onConnected (int gen, ErrorCode ec);
    void onHandshake (int gen, ErrorCode ec);
    void onConnectMessageWritten (int gen, ErrorCode ec);
    void onConnectReply (int gen, ErrorCode ec);
    void readNext();
    void onRead (int gen, ErrorCode ec);
    void queueRequest (PendingInvoke invoke, bool pressureLimited, std::optional<int> expiryMs, bool discardOnExpiry);
    void postWriteNext();
    void writeNext();
    void writeFront (bool priority);
    void onWritten (int gen, bool priority, int msgId, ErrorCode ec);
    void matchReply (const juce::String& text);
    void purgeExpiredResponses();
    void failResponse (int msgId);
    void forgetAwaited (int msgId);
    void removeQueued (std::deque<PendingInvoke>& queue, const std::function<bool (const PendingInvoke&)>& predicate);
    void eraseResponses (const std::function<bool (const PendingResponseEntry&)>& predicate);
    void beginClose();
    void startClosingHandshake();
    void onCloseTimer (int gen, ErrorCode ec);
    void handleFailure (ErrorCode ec);
    void scheduleReconnect();
    void abandonConnection();
    void reportToken (const juce::String& token);
    void postAlert (const juce::String& text);
    bool anyWriteInFlight() const { return priorityWriteInFlight || normalWriteInFlight; }

    JUCE_DECLARE_NON_COPYABLE (WebSocketSession)
};
