#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace standin
{
// The host's WebSocket remote interface as the application meets it, on 127.0.0.1: it
// accepts the handshake, answers the connect message with a session token, hands every
// invocation to a handler and sends back what the handler returns. It keeps the frames and
// invocations it received most recently (a bounded history: a long run of big frames must
// not fill the memory). Switches make it misbehave the ways a real host can.
//
// Its own thread does the networking; handlers and the frame callback run there. Every
// other call may come from any thread.
class HostServer
{
public:
    struct Frame
    {
        int connection = 0;          // 1 for the first connection accepted, and so on
        bool isClose = false;        // a close frame rather than a text message
        juce::String text;           // the message text, as received
        int closeCode = 0;           // of a close frame; 1005 when it carried none
        double atMs = 0;             // juce::Time::getMillisecondCounterHiRes() on arrival
    };

    struct Handshake
    {
        int connection = 0;
        juce::String target;
        juce::String host;
    };

    struct Invocation
    {
        int connection = 0;
        juce::var msgId;
        juce::String targetScript;
        juce::String method;
        juce::var argument;
    };

    // What to send back for one invocation.
    struct Reply
    {
        juce::var methodRes;
        bool send = true;                      // false: no reply at all
        bool omitMsgId = false;
        bool omitMethodRes = false;
        std::optional<juce::var> msgId;        // sent in place of the invocation's id
        std::optional<juce::String> rawText;   // sent as it is, in place of a built reply
        int delayMs = 0;
        int copies = 1;

        static Reply value (juce::var result);
        static Reply none();
        static Reply raw (juce::String text);
    };

    using Handler = std::function<Reply (const Invocation&)>;

    HostServer();
    ~HostServer();

    // The size of each accepted connection's socket receive buffer (0: the system's own,
    // which grows as needed). A small one makes held reads hold a client's write sooner.
    // Set before start.
    void setReceiveBufferBytes (int bytes);

    // Listens on 127.0.0.1 at the port (0: any free one). False when it cannot.
    bool start (int port = 0);

    // Stops listening and drops every connection; the port then refuses connections.
    void stop();

    int getPort() const;

    // How much of what was received is kept: the newest entries of each list, at most this
    // many and, counting the text each came in, at most this many bytes (the newest entry is
    // always kept).
    static constexpr int defaultHistoryEntries = 4096;
    static constexpr std::int64_t defaultHistoryBytes = 32 * 1024 * 1024;
    void setHistoryLimits (int maxEntries, std::int64_t maxBytes);

    // The token issued in reply to every connect message (default "standin-token").
    void setIssuedToken (juce::String token);

    // Sent in place of the usual reply to the connect message.
    void setConnectReplyText (std::optional<juce::String> text);

    // Which connect messages are answered by resetting the connection.
    enum class ResetAfterConnect { never, whenTokenSent, always };
    void setResetAfterConnect (ResetAfterConnect when);

    // While false, connect messages get no reply at all (default true).
    void setAnswerConnect (bool shouldAnswer);

    // While set, nothing more is read from any connection, so a client's write that does
    // not fit the socket buffers stays in flight.
    void setHoldReads (bool shouldHold);

    // A close frame is recorded but never answered, and the connection is kept open.
    void setIgnoreClose (bool shouldIgnore);

    // While set, replies are kept back until releaseHeldReplies.
    void setHoldReplies (bool shouldHold);
    void releaseHeldReplies (bool reversed);

    void setHandler (const juce::String& targetScript, const juce::String& method, Handler handler);

    // For invocations without a handler of their own; without one they get no reply.
    void setDefaultHandler (Handler handler);

    void setOnFrame (std::function<void (const Frame&)> callback);

    // Sends a text message on the newest connection.
    void sendText (const juce::String& text);

    // The newest frames, handshakes and invocations, oldest first.
    std::vector<Frame> getFrames() const;
    std::vector<Frame> getFramesOf (int connection) const;
    std::vector<Handshake> getHandshakes() const;
    std::vector<Invocation> getInvocations() const;
    // Those whose handler has returned: what a handler does to a score is done by then.
    std::vector<Invocation> getHandledInvocations() const;
    int getConnectionCount() const;
    // Of every invocation received, also those no longer kept.
    int getInvocationCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;

    JUCE_DECLARE_NON_COPYABLE (HostServer)
};
} // namespace standin
