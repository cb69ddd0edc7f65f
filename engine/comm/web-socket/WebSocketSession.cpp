/*
 * Runs one WebSocket connection to the host on a Boost.Asio event loop, from connecting through
 * the connect exchange to a steady cycle of one read and at most one write at a time. Requests
 * wait in a priority and a normal queue, while their callbacks wait in a table keyed by message id
 * until a reply, a failure or an expiry takes them out. Completion handlers take the shared queue
 * mutex and compare their connection number with the current one, so a replaced connection cannot
 * disturb its successor. Callbacks are run on the message thread, never on the network thread.
 */
#include "engine/comm/web-socket/WebSocketSession.h"

#include "engine/comm/web-socket/WebSocketAction.h"

#include "engine/utils/JsonText.h"
#include "engine/utils/VarInt.h"

#include <juce_events/juce_events.h>

#include <algorithm>

#include <boost/asio/connect.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/websocket/error.hpp>

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;

namespace
{
const juce::String playbackStateMethod ("updatePlaybackState");
const juce::String playbackLineMethod ("updatePlaybackLinePosition");
const juce::String transportMethod ("transport");
const juce::Identifier transportAction ("transportAction");

// Both methods count as one kind: a newer update of either sort takes the place of a waiting one
// of either sort.
bool isPlaybackUpdate (const juce::String& method)
{
    return method == playbackStateMethod || method == playbackLineMethod;
}

// An argument without the property gives an empty text, which is then compared like any other
// action.
juce::String transportActionOf (const juce::var& argument)
{
    return argument.getProperty (transportAction, juce::var()).toString();
}
} // namespace

const juce::String WebSocketSession::shortConnectionAlert ("Could not stablish connection with Sibelius. Please retry.");
const juce::String WebSocketSession::connectFeatureAlert (
    "Could not establish connection with Sibelius.\n\nPlease make sure that the Sibelius Connect feature is enabled:\n\n"
    "1. Go to File > Preferences > Input Devices\n"
    "2. Under 'Sibelius Connect', tick the checkbox and set the Network port to 1898.");

// The timers and later the stream are bound to this loop, so the loop has to outlive the session.
WebSocketSession::WebSocketSession (asio::io_context& loop)
    : eventLoop (loop), reconnectTimer (loop), closeTimer (loop)
{
}

namespace
{
// The callbacks capture the tools' objects, which belong to the message thread: whatever
// drops a callback (a purge, a replaced request, the end of the session), it is destroyed
// there. Moved all the way, so that no copy is left on the calling thread.
void releaseOnMessageThread (std::vector<WebSocketSession::Callback> callbacks)
{
    if (callbacks.empty())
        return;

    auto* messageManager = juce::MessageManager::getInstanceWithoutCreating();
    // The vector was passed by value, so returning here destroys the callbacks on the calling
    // thread. That is right on the message thread, and without a message manager there is nowhere
    // to send them.
    if (messageManager == nullptr || messageManager->isThisTheMessageThread())
        return;

    // The posted function does nothing when run; destroying it afterwards is what releases the
    // captured callbacks.
    juce::MessageManager::callAsync ([dropped = std::move (callbacks)] {});
}
} // namespace

// Posts even when called on the message thread, so no callback runs inside the caller, which may
// be holding the queue mutex. Without a message manager the callbacks are dropped unanswered.
void WebSocketSession::failOnMessageThread (std::vector<Callback> callbacks)
{
    if (callbacks.empty() || juce::MessageManager::getInstanceWithoutCreating() == nullptr)
        return;

    juce::MessageManager::callAsync ([failed = std::move (callbacks)] {
        for (const auto& callback : failed)
        {
            // Caught for each callback separately, so that one that throws does not keep the rest
            // from hearing of their failure.
            try
            {
                if (callback)
                    callback (WebSocketAction::failedReply());
            }
            catch (...)
            {
            }
        }
    });
}

// Runs once the last owner lets go. Each outstanding handler holds a shared pointer to the
// session, so none of them can still be waiting at this point.
WebSocketSession::~WebSocketSession()
{
    std::vector<Callback> unanswered;
    for (auto& [id, entry] : pendingResponses)
        unanswered.push_back (std::move (entry.callback));
    for (auto* queue : { &priorityQueue, &normalQueue })
        for (auto& invoke : *queue)
            if (invoke.callback)
                unanswered.push_back (std::move (invoke.callback));

    // No answer can come any more. At the application's own quit nobody waits for one;
    // otherwise (the host went away, the connection failed) each request ends as failed, so
    // that no tool shows its work as still going on.
    if (closeRequested)
        releaseOnMessageThread (std::move (unanswered));
    else
        failOnMessageThread (std::move (unanswered));

    closePromise.set_value();
}

// Removes the matching entries without answering them. Their lines in expiringResponses stay
// behind, and purgeExpiredResponses recognises and skips those later.
void WebSocketSession::eraseResponses (const std::function<bool (const PendingResponseEntry&)>& predicate)
{
    std::vector<Callback> dropped;
    for (auto it = pendingResponses.begin(); it != pendingResponses.end();)
    {
        if (predicate (it->second))
        {
            dropped.push_back (std::move (it->second.callback));
            it = pendingResponses.erase (it);
        }
        else
        {
            ++it;
        }
    }
    releaseOnMessageThread (std::move (dropped));
}

// The mutex is recursive because the token callback is called with it held and the manager locks
// it again there.
void WebSocketSession::setQueueMutex (std::recursive_mutex* mutex) { queueMutex = mutex; }
void WebSocketSession::setSessionToken (juce::String token) { sessionToken = std::move (token); }
void WebSocketSession::setOnSessionTokenChanged (std::function<void (juce::String)> cb) { onSessionTokenChanged = std::move (cb); }
void WebSocketSession::setAlertFunction (AlertFunction function) { alertFunction = std::move (function); }
void WebSocketSession::setClock (Clock newClock) { clock = std::move (newClock); }

void WebSocketSession::setCloseTimeouts (int flushMs, int handshakeMs)
{
    closeFlushMs = flushMs;
    closeHandshakeMs = handshakeMs;
}

// A promise hands out its future once, so a second call throws. The future becomes ready in the
// session's destructor, not when the socket closes.
std::future<void> WebSocketSession::get_close_future() { return closePromise.get_future(); }

// Milliseconds from a settable clock. Expiry times are sums of this value, so the clock must not
// be exchanged while entries with an expiry are waiting.
double WebSocketSession::now() const
{
    return clock ? clock() : juce::Time::getMillisecondCounterHiRes();
}

bool WebSocketSession::hasEnded() const
{
    OptionalLock lock (queueMutex);
    return ended;
}

bool WebSocketSession::isConnected() const
{
    OptionalLock lock (queueMutex);
    return connected;
}

bool WebSocketSession::isWriteInFlight() const
{
    OptionalLock lock (queueMutex);
    return anyWriteInFlight();
}

//==============================================================================
std::string WebSocketSession::buildConnectMessage (const juce::String& token)
{
    const auto indent = juce::String::repeatedString (" ", 10);

    juce::String text ("{\n");
    text << indent << "\"message\": \"connect\",\n"
         << indent << "\"clientName\": \"Noxara\",\n"
         << indent << "\"handshakeVersion\": \"1.0\",\n";

    // Without a token the application introduces itself with its plugin list; with one, the token
    // is sent in place of that list.
    if (token.isEmpty())
        text << indent << "\"plugins\": [\"Ombra\"]\n" << juce::String::repeatedString (" ", 8) << "}";
    else // the token comes from outside: written as a proper JSON string
        text << indent << "\"sessionToken\": " << juce::JSON::toString (juce::var (token)) << "}";

    return text.toStdString();
}

std::string WebSocketSession::buildInvocationMessage (const PendingInvoke& invoke)
{
    // The var built around this object in the last line takes ownership of it through its
    // reference count, so it needs no delete.
    auto* message = new juce::DynamicObject();
    message->setProperty ("message", "invokePlugin");
    message->setProperty ("name", "Ombra");
    message->setProperty ("method", "callMethod");

    juce::Array<juce::var> args;
    // The order is the calling convention: id, script, method, argument. The id comes back as
    // "msgId" in the reply's "returnValue", which is how matchReply finds the callback.
    args.add (invoke.msgId, invoke.targetScript, invoke.method, invoke.argument);
    message->setProperty ("args", args);

    return juce::JSON::toString (juce::var (message), true, 15).toStdString();
}

//==============================================================================
void WebSocketSession::run (juce::StringRef hostText, juce::StringRef portText)
{
    // Only starts the first operation and returns; everything after it happens while the event
    // loop is being run.
    OptionalLock lock (queueMutex);
    host = hostText;
    port = portText;
    startConnecting();
}

// Serves the first connection and a reconnect alike. The queues and the pending callbacks are left
// as they are, so waiting requests go out on the new connection.
void WebSocketSession::startConnecting()
{
    ++generation;
    connected = false;
    connectReplyPending = false;
    reconnectScheduled = false;
    // A write cut off by the old connection left its request at the front of its queue. With the
    // flags cleared, writeNext sends that request again from the start.
    priorityWriteInFlight = normalWriteInFlight = false;
    priorityInFlightId.reset();
    normalInFlightId.reset();
    readBuffer.clear();

    connection = std::make_shared<Stream> (eventLoop);
    // The connection goes to the loopback address whatever host was passed to run; that text is
    // used only in the WebSocket handshake.
    const asio::ip::tcp::endpoint endpoint (asio::ip::make_address_v4 ("127.0.0.1"),
                                            (unsigned short) port.getIntValue());

    // The handler holds the session and this stream, so neither is destroyed while the operation
    // is outstanding, even after connection points to a newer stream.
    connection->next_layer().async_connect (endpoint,
        [self = shared_from_this(), conn = connection, gen = generation] (ErrorCode ec) { self->onConnected (gen, ec); });
}

void WebSocketSession::onConnected (int gen, ErrorCode ec)
{
    OptionalLock lock (queueMutex);
    // Operations on a stream that was closed on purpose complete with an error. Returning here
    // keeps that from being handled as a failure of the current connection.
    if (gen != generation)
        return;

    if (ec)
        return handleFailure (ec);

    // Requests and replies are small and answer each other: send each at once.
    ErrorCode ignored;
    connection->next_layer().set_option (asio::ip::tcp::no_delay (true), ignored);
    // A whole orchestral score arrives as one reply of tens of megabytes; Beast's default
    // limit (16 MB) would end the session and lose it.
    connection->read_message_max (maxReplyBytes);

    connection->async_handshake (host.toStdString(), "/",
        [self = shared_from_this(), conn = connection, gen] (ErrorCode e) { self->onHandshake (gen, e); });
}

void WebSocketSession::onHandshake (int gen, ErrorCode ec)
{
    OptionalLock lock (queueMutex);
    if (gen != generation)
        return;

    if (ec)
        return handleFailure (ec);

    // The write does not copy its buffer, so the handler shares ownership of the text until the
    // write has completed.
    auto text = std::make_shared<std::string> (buildConnectMessage (sessionToken));
    connection->text (true);
    connection->async_write (asio::buffer (*text),
        [self = shared_from_this(), conn = connection, text, gen] (ErrorCode e, std::size_t) {
            self->onConnectMessageWritten (gen, e);
        });
}

void WebSocketSession::onConnectMessageWritten (int gen, ErrorCode ec)
{
    OptionalLock lock (queueMutex);
    if (gen != generation)
        return;

    if (ec)
    {
        // The token goes before the failure is handled. handleFailure therefore finds none, and a
        // reset at this point ends the session with an alert instead of a reconnect.
        sessionToken.clear();
        reportToken (sessionToken);
        return handleFailure (ec);
    }

    if (connectReplyPending)
        return;

    connectReplyPending = true;
    connection->async_read (readBuffer,
        [self = shared_from_this(), conn = connection, gen] (ErrorCode e, std::size_t) { self->onConnectReply (gen, e); });
}

void WebSocketSession::onConnectReply (int gen, ErrorCode ec)
{
    OptionalLock lock (queueMutex);
    if (gen != generation)
        return;

    connectReplyPending = false;
    // The token is still set here, so a reset in answer to a connect message that carried one
    // leads to a new attempt without it.
    if (ec)
        return handleFailure (ec);

    const auto text = beast::buffers_to_string (readBuffer.data());
    // Reads append to the buffer, so what has been parsed must be taken out or the next message
    // would begin with this one.
    readBuffer.consume (readBuffer.size());

    const auto reply = JsonText::parse (JsonText::textFromBytes (text.data(), text.size()));
    // A reply that is no object, or has no token, leaves the token empty, yet the connection still
    // counts as established.
    sessionToken = reply.isObject() ? reply.getProperty ("sessionToken", juce::var()).toString() : juce::String();
    reportToken (sessionToken);

    // From here on writeNext may send. Requests queued earlier have waited for this, because the
    // connect exchange has to come first.
    connected = true;
    readNext();
    writeNext();
}

//==============================================================================
void WebSocketSession::readNext()
{
    // A stream allows one outstanding read, so the next one is started only after onRead has dealt
    // with the last.
    connection->async_read (readBuffer,
        [self = shared_from_this(), conn = connection, gen = generation] (ErrorCode e, std::size_t) { self->onRead (gen, e); });
}

void WebSocketSession::onRead (int gen, ErrorCode ec)
{
    OptionalLock lock (queueMutex);
    if (gen != generation)
        return;

    if (ec == asio::error::operation_aborted || ec == websocket::error::closed)
    {
        // The connection is over (the host closed it, or the close completed): nothing
        // more can be written on it.
        connected = false;
        // Tells the manager to keep its next request for a new session. No further read is
        // started, so the event loop can run out of work and the session be released. The token is
        // kept, unlike after a failure.
        ended = true;
        closeTimer.cancel();
        return;
    }

    if (ec)
        return handleFailure (ec);

    const auto text = beast::buffers_to_string (readBuffer.data());
    readBuffer.consume (readBuffer.size());
    matchReply (JsonText::textFromBytes (text.data(), text.size()));
    readNext();
}

void WebSocketSession::matchReply (const juce::String& text)
{
    const auto message = JsonText::parse (text);
    if (! message.isObject())
        return;

    const auto returnValue = message.getProperty ("returnValue", juce::var());
    auto* returned = returnValue.getDynamicObject();
    // Zero stands for "no id given"; the manager numbers its requests from 1.
    int msgId = returned != nullptr ? VarInt::read (returned->getProperty ("msgId")) : 0;

    // The host answers a call whose script stopped with an error with "result" false, and
    // may not name the request: it runs them one at a time, so it is the oldest one written.
    const auto result = message.getProperty ("result", juce::var());
    // Only a real false counts as a failure; a reply without "result" goes on to normal matching.
    if (result.isBool() && ! (bool) result)
    {
        // With requests 4 and 5 written and unanswered, a failure that names no id is taken as the
        // answer to 4.
        if (msgId == 0 && ! awaitingReplies.empty())
            msgId = awaitingReplies.front();
        forgetAwaited (msgId);
        return failResponse (msgId);
    }

    if (msgId == 0)
        return;

    // Every answered id has to leave the list, or a later failure without an id would be put down
    // to the wrong request.
    forgetAwaited (msgId);
    // Purged before the lookup, so that an answer arriving after its discard time finds no entry
    // and is not delivered.
    purgeExpiredResponses();

    if (auto entry = pendingResponses.find (msgId); entry != pendingResponses.end())
    {
        auto callback = std::move (entry->second.callback);
        pendingResponses.erase (entry);

        // A nonzero id at this point was read from the returned object, so that object exists. The
        // value is captured now because the reply is gone by the time the callback runs.
        juce::MessageManager::callAsync ([callback = std::move (callback), value = returned->getProperty ("methodRes")] {
            try
            {
                callback (value);
            }
            catch (...)
            {
            }
        });
    }

    purgeExpiredResponses();
}

//==============================================================================
void WebSocketSession::sendInvokePluginMsg (int msgId, juce::String targetScript, juce::String method,
                                            juce::var argument, Callback callback, std::optional<int> pressureLimit,
                                            std::optional<int> expiryMs, bool discardOnExpiry)
{
    OptionalLock lock (queueMutex);
    // Expired entries must go first, or they would count towards the pressure limit below.
    purgeExpiredResponses();

    // Transport calls that want an answer are always discarded on expiry, and a time given by the
    // caller takes precedence over the default one.
    if (method == transportMethod && callback)
    {
        discardOnExpiry = true;
        if (! expiryMs.has_value())
            expiryMs = transportExpiryMs;
    }

    if (pressureLimit.has_value())
    {
        int awaited = 0;
        for (const auto& [id, entry] : pendingResponses)
            if (entry.pressureLimited)
                ++awaited;

        // The comparison is strict: with a limit of 2, a request still passes while two are
        // awaited, and one made while three are awaited is dropped. Its callback is released
        // without being called.
        if (awaited > *pressureLimit)
        {
            std::vector<Callback> dropped;
            dropped.push_back (std::move (callback));
            return releaseOnMessageThread (std::move (dropped));
        }
    }

    PendingInvoke invoke;
    invoke.msgId = msgId;
    invoke.targetScript = std::move (targetScript);
    invoke.method = std::move (method);
    invoke.argument = std::move (argument);
    invoke.normal = ! (invoke.method == transportMethod || isPlaybackUpdate (invoke.method));
    invoke.callback = std::move (callback);

    queueRequest (std::move (invoke), pressureLimit.has_value(), expiryMs, discardOnExpiry);
}

void WebSocketSession::queueRequest (PendingInvoke invoke, bool pressureLimited, std::optional<int> expiryMs,
                                     bool discardOnExpiry)
{
    purgeExpiredResponses();

    const bool argumentIsObject = invoke.argument.isObject();

    // Once playback is to stop, waiting playback updates are out of date. The answers still
    // awaited for pressure-limited requests are given up too.
    if (invoke.method == transportMethod && argumentIsObject && transportActionOf (invoke.argument) == "Stop")
    {
        eraseResponses ([] (const PendingResponseEntry& entry) { return entry.pressureLimited; });

        removeQueued (priorityQueue, [] (const PendingInvoke& queued) { return isPlaybackUpdate (queued.method); });
    }

    // Read before the request is moved into a queue, since the pending entry below is filed under
    // it.
    const int msgId = invoke.msgId;
    // The pending entry is the one holder of the callback; the queued request needs none.
    auto callback = std::move (invoke.callback);

    if (invoke.normal)
    {
        normalQueue.push_back (std::move (invoke));
    }
    else if (isPlaybackUpdate (invoke.method))
    {
        // At most one playback update waits behind a write in flight, so a slow host gets the
        // newest position and not a backlog.
        removeQueued (priorityQueue, [] (const PendingInvoke& queued) { return isPlaybackUpdate (queued.method); });
        priorityQueue.push_back (std::move (invoke));
    }
    else
    {
        if (argumentIsObject)
        {
            const auto action = transportActionOf (invoke.argument);
            // A repeated action replaces the one still waiting: of two "Stop" requests that have
            // not been written, only the later is sent.
            removeQueued (priorityQueue, [&action] (const PendingInvoke& queued) {
                return queued.method == transportMethod && queued.argument.isObject()
                       && transportActionOf (queued.argument) == action;
            });
        }

        // A request in flight stays at the front until its write completes.
        auto position = priorityQueue.begin();
        if (priorityWriteInFlight && position != priorityQueue.end() && position->msgId == priorityInFlightId)
            ++position;
        // Transport requests overtake waiting updates. With update 7 being written and update 8
        // waiting, a transport request 9 other than "Stop" gives the order 7, 9, 8.
        priorityQueue.insert (position, std::move (invoke));
    }

    if (callback)
    {
        PendingResponseEntry entry;
        entry.callback = std::move (callback);
        if (expiryMs.has_value())
            entry.expiresAt = now() + *expiryMs;
        entry.discardOnExpiry = discardOnExpiry;
        entry.pressureLimited = pressureLimited;
        // Only entries that may be discarded are listed by time; one with an expiry but no discard
        // flag stays until it is answered or the session ends.
        if (entry.expiresAt.has_value() && discardOnExpiry)
            expiringResponses.emplace (*entry.expiresAt, msgId);
        pendingResponses[msgId] = std::move (entry);
    }

    postWriteNext();
}

void WebSocketSession::failResponse (int msgId)
{
    auto entry = pendingResponses.find (msgId);
    // Nothing is found for a request that was sent without a callback or whose entry has been
    // purged.
    if (entry == pendingResponses.end())
        return;

    std::vector<Callback> failed;
    failed.push_back (std::move (entry->second.callback));
    pendingResponses.erase (entry);
    failOnMessageThread (std::move (failed));
}

void WebSocketSession::forgetAwaited (int msgId)
{
    if (auto it = std::find (awaitingReplies.begin(), awaitingReplies.end(), msgId); it != awaitingReplies.end())
        awaitingReplies.erase (it);
}

void WebSocketSession::removeQueued (std::deque<PendingInvoke>& queue,
                                     const std::function<bool (const PendingInvoke&)>& predicate)
{
    const bool isPriority = &queue == &priorityQueue;
    const auto inFlightId = isPriority ? priorityInFlightId : normalInFlightId;
    const bool writing = isPriority ? priorityWriteInFlight : normalWriteInFlight;

    for (auto it = queue.begin(); it != queue.end();)
    {
        // The request being written has to stay queued until onWritten, which removes it on
        // success and leaves it for another attempt on failure.
        const bool inFlight = writing && it->msgId == inFlightId;
        it = (! inFlight && predicate (*it)) ? queue.erase (it) : std::next (it);
    }
}

void WebSocketSession::purgePlaybackPendingResponses()
{
    OptionalLock lock (queueMutex);
    purgeExpiredResponses();
    eraseResponses ([] (const PendingResponseEntry& entry) { return entry.pressureLimited; });
}

// No timer drives the expiry; it is checked whenever requests, replies or completed writes pass
// through. An entry may thus outlive its time while the connection is idle.
void WebSocketSession::purgeExpiredResponses()
{
    if (expiringResponses.empty())
        return;

    const double time = now();
    std::vector<Callback> dropped;
    // The lines are sorted by time, so the loop stops at the first one not yet due. An entry made
    // at 1000 with an expiry of 750 is kept at exactly 1750 and purged after that.
    while (! expiringResponses.empty() && expiringResponses.begin()->first < time)
    {
        const auto [expiresAt, msgId] = *expiringResponses.begin();
        expiringResponses.erase (expiringResponses.begin());

        // The line may be left over from an entry that was answered or removed since, and the
        // id used again by nothing else: it is purged only if it is still this very entry.
        if (auto it = pendingResponses.find (msgId); it != pendingResponses.end())
        {
            const auto& entry = it->second;
            // Exact comparison of the two doubles works because both are copies of the same
            // computed value.
            if (entry.discardOnExpiry && entry.expiresAt.has_value() && *entry.expiresAt == expiresAt)
            {
                dropped.push_back (std::move (it->second.callback));
                pendingResponses.erase (it);
            }
        }
    }
    releaseOnMessageThread (std::move (dropped));
}

//==============================================================================
void WebSocketSession::postWriteNext()
{
    // Requests come from the message thread, while the stream may be used only from the thread
    // that runs the loop, so the write is started there.
    asio::post (eventLoop, [self = shared_from_this()] {
        OptionalLock lock (self->queueMutex);
        self->writeNext();
    });
}

void WebSocketSession::writeNext()
{
    // A stream allows one outstanding write. Returning here loses nothing, because onWritten and
    // onConnectReply call this method again.
    if (! connected || anyWriteInFlight() || closingHandshakeStarted)
        return;

    if (closeRequested && flushTimeUp)
        return startClosingHandshake();

    // Normal requests go out only while no priority request waits. A requested close comes last,
    // after both queues are empty.
    if (! priorityQueue.empty())
        writeFront (true);
    else if (! normalQueue.empty())
        writeFront (false);
    else if (closeRequested)
        startClosingHandshake();
}

// The chosen queue must not be empty, and no other write may be in flight; writeNext checks both.
void WebSocketSession::writeFront (bool priority)
{
    auto& queue = priority ? priorityQueue : normalQueue;
    auto& invoke = queue.front();

    (priority ? priorityWriteInFlight : normalWriteInFlight) = true;

    // Built only now, so that requests replaced while they waited cost nothing.
    if (invoke.frameText == nullptr)
        invoke.frameText = std::make_shared<std::string> (buildInvocationMessage (invoke));

    (priority ? priorityInFlightId : normalInFlightId) = invoke.msgId;

    // Every invocation is answered, in the order written. Noted as its write starts, since the
    // answer may be read before the write's completion is; the bound only guards against a
    // host that never answers some of them.
    if (std::find (awaitingReplies.begin(), awaitingReplies.end(), invoke.msgId) == awaitingReplies.end())
    {
        // A request written again after a reconnect keeps its earlier place, so no id is listed
        // twice.
        awaitingReplies.push_back (invoke.msgId);
        if (awaitingReplies.size() > maxAwaitedReplies)
            awaitingReplies.pop_front();
    }

    connection->text (true);
    connection->async_write (asio::buffer (*invoke.frameText),
        [self = shared_from_this(), conn = connection, frame = invoke.frameText, gen = generation, priority,
         msgId = invoke.msgId] (ErrorCode ec, std::size_t) { self->onWritten (gen, priority, msgId, ec); });
}

void WebSocketSession::onWritten (int gen, bool priority, int msgId, ErrorCode ec)
{
    OptionalLock lock (queueMutex);
    if (gen != generation)
        return;

    (priority ? priorityWriteInFlight : normalWriteInFlight) = false;
    (priority ? priorityInFlightId : normalInFlightId).reset();

    if (ec)
        return handleFailure (ec); // the request stays at the front of its queue

    // Looked up by id, so a request is removed only if it is the one whose write completed.
    const auto matches = [msgId] (const PendingInvoke& queued) { return queued.msgId == msgId; };
    if (auto it = std::find_if (priorityQueue.begin(), priorityQueue.end(), matches); it != priorityQueue.end())
        priorityQueue.erase (it);
    else if (auto it2 = std::find_if (normalQueue.begin(), normalQueue.end(), matches); it2 != normalQueue.end())
        normalQueue.erase (it2);

    purgeExpiredResponses();
    writeNext();
}

//==============================================================================
void WebSocketSession::close()
{
    // Posted so that the closing begins on the network thread, whichever thread asks for it.
    asio::post (eventLoop, [self = shared_from_this()] {
        OptionalLock lock (self->queueMutex);
        self->beginClose();
    });
}

void WebSocketSession::beginClose()
{
    // Repeated calls must not restart the time limit.
    if (closeRequested || ended)
        return;

    closeRequested = true;

    // What is still queued gets its chance first, but a host that stops reading, never
    // answers, or cannot be reached must not hold up the quit.
    closeTimer.expires_after (std::chrono::milliseconds (closeFlushMs));
    closeTimer.async_wait ([self = shared_from_this(), gen = generation] (ErrorCode ec) { self->onCloseTimer (gen, ec); });

    // With nothing queued this starts the closing handshake at once. While the connection is still
    // being made it does nothing, and onConnectReply carries on later.
    writeNext();
}

void WebSocketSession::startClosingHandshake()
{
    closingHandshakeStarted = true;

    // Setting a new time cancels the flush wait, whose handler then sees operation_aborted and
    // returns. From here the shorter question is only whether the host answers the close.
    closeTimer.expires_after (std::chrono::milliseconds (closeHandshakeMs));
    closeTimer.async_wait ([self = shared_from_this(), gen = generation] (ErrorCode ec) { self->onCloseTimer (gen, ec); });

    connection->async_close (websocket::close_code::normal,
        [self = shared_from_this(), conn = connection, gen = generation] (ErrorCode ec) {
            OptionalLock lock (self->queueMutex);
            if (gen != self->generation)
                return;

            self->closeTimer.cancel();
            if (ec)
                self->handleFailure (ec);
        });
}

// The connection number is ignored on purpose of the limit: a reconnect during the flush does not
// extend the time a close may take.
void WebSocketSession::onCloseTimer (int, ErrorCode ec)
{
    OptionalLock lock (queueMutex);
    if (ec == asio::error::operation_aborted || ended)
        return;

    // A proper close needs an established connection with no write under way. A stuck write, an
    // unfinished connect or an unanswered handshake leads to abandonConnection instead.
    if (! closingHandshakeStarted && connected && ! anyWriteInFlight())
    {
        flushTimeUp = true;
        return startClosingHandshake();
    }

    abandonConnection();
}

void WebSocketSession::abandonConnection()
{
    ++generation; // whatever is still outstanding on this connection completes unheard
    connected = false;
    // Set together with the new connection number, so that a reconnect timer already due does
    // nothing and the manager keeps later requests for a new session.
    ended = true;
    reconnectTimer.cancel();
    closeTimer.cancel();

    if (connection != nullptr)
    {
        ErrorCode ignored;
        // Closing the socket makes the outstanding operations complete, which lets the event loop
        // run dry.
        beast::get_lowest_layer (*connection).close (ignored);
    }
}

//==============================================================================
void WebSocketSession::handleFailure (ErrorCode ec)
{
    const bool abortedOrReset = ec == asio::error::connection_aborted || ec == asio::error::connection_reset;
    bool reconnect = false;

    // Has to be decided while the token is still there. The token is cleared below, so if the
    // fresh attempt is reset before the host grants a new one, the session ends with an alert.
    if (abortedOrReset && sessionToken.isNotEmpty())
    {
        // The host dropped a token it no longer knows; introduce the application afresh.
        reconnect = true;
    }
    else if (abortedOrReset)
    {
        postAlert (shortConnectionAlert);
    }
    else if (ec == asio::error::connection_refused)
    {
        postAlert (connectFeatureAlert);
    }

    sessionToken.clear();
    reportToken (sessionToken);

    if (reconnect)
        return scheduleReconnect();

    // Failed for good: anything else still outstanding on this connection ends unheard.
    abandonConnection();
}

void WebSocketSession::scheduleReconnect()
{
    auto old = connection;
    // Raised before the socket is closed, so the operations that the close aborts are ignored and
    // do not count as another failure.
    ++generation;
    connected = false;
    reconnectScheduled = true;

    if (old != nullptr)
    {
        ErrorCode ignored;
        beast::get_lowest_layer (*old).close (ignored);
    }

    reconnectTimer.cancel();
    reconnectTimer.expires_after (std::chrono::milliseconds (reconnectDelayMs));
    reconnectTimer.async_wait ([self = shared_from_this(), gen = generation] (ErrorCode ec) {
        OptionalLock lock (self->queueMutex);
        // The session may have been given up during the delay, for instance when the close timer
        // ran out.
        if (ec || gen != self->generation || self->ended)
            return;

        self->startConnecting();
    });
}

// An empty token tells the manager to remove the stored one. Called with the queue mutex held.
void WebSocketSession::reportToken (const juce::String& token)
{
    if (onSessionTokenChanged)
        onSessionTokenChanged (token);
}

void WebSocketSession::postAlert (const juce::String& text)
{
    // At a quit the user is leaving; a failure to flush the last requests is not news.
    if (closeRequested || ! alertFunction)
        return;

    // The function and the text are copied into the post, so the alert can still be shown after
    // the session is gone.
    juce::MessageManager::callAsync ([show = alertFunction, text] {
        try
        {
            show (text);
        }
        catch (...)
        {
        }
    });
}
