#include "engine/comm/web-socket/WebSocketSession.h"

#include "WebSocketTestSupport.h"

#include <boost/asio/post.hpp>

#include <thread>

namespace
{
namespace web_socket_session_test
{
using namespace quill::test;
using standin::HostServer;

namespace
{
// One session on its own network thread against a stand-in host, as the manager runs it.
class SessionRig
{
public:
    explicit SessionRig (bool startServer = true)
    {
        server.setReceiveBufferBytes (standInReceiveBufferBytes);
        if (startServer)
        {
            EXPECT_TRUE (server.start());
        }
    }

    ~SessionRig()
    {
        // The thread is joinable only if start was called and the test has not joined it already.
        // It must be joined here, since destroying a running std::thread ends the program and the
        // session's functions refer to this rig. Stopping the server normally makes the session
        // end and the loop run dry; loop.stop is the way out if that takes more than five seconds.
        if (networkThread.joinable())
        {
            server.stop();
            if (! pumpMessagesUntil ([this] { return session->hasEnded(); }, 5000))
                loop.stop();
            networkThread.join();
        }
    }

    void start (const juce::String& token = {}, int port = -1)
    {
        session = std::make_shared<WebSocketSession> (loop);
        session->setQueueMutex (&mutex);
        session->setClock ([this] { return clock(); });
        session->setAlertFunction ([this] (juce::String text) { alerts.add (text); });
        session->setOnSessionTokenChanged ([this] (juce::String token) { tokens.add (token); });
        session->setSessionToken (token);
        if (closeTimeoutMs > 0)
            session->setCloseTimeouts (closeTimeoutMs, closeTimeoutMs);

        const int target = port < 0 ? server.getPort() : port;
        // The work is posted before the thread starts, because an event loop with nothing to do
        // returns from run at once. The posted function shares ownership of the session, so it is
        // alive when its run begins.
        boost::asio::post (loop, [s = session, target] { s->run ("127.0.0.1", juce::String (target)); });
        networkThread = std::thread ([this] { loop.run(); });
    }

    bool startConnected (const juce::String& token = {})
    {
        start (token);
        // The session counts as connected only after the connect reply has been read, so by then
        // the connect message is already among the server's frames.
        return pumpMessagesUntil ([this] { return session->isConnected(); });
    }

    // By default a request has no pressure limit and no expiry, and its awaited reply is not
    // discarded. Playback tests pass 2, 750 and true to get all three.
    void send (int msgId, const juce::String& method, const juce::var& argument = {},
               WebSocketSession::Callback callback = {}, std::optional<int> pressureLimit = {},
               std::optional<int> expiryMs = {}, bool discardOnExpiry = false)
    {
        session->sendInvokePluginMsg (msgId, "NOX_Noxara", method, argument, std::move (callback), pressureLimit,
                                      expiryMs, discardOnExpiry);
    }

    // A callback that records what it was called with (on the message thread).
    WebSocketSession::Callback recordInto (std::vector<std::pair<int, juce::var>>& calls, int tag)
    {
        // The vector is captured by reference and has no lock. That works because callbacks run on
        // the message thread, the same one that reads the vector, and the check inside each
        // callback guards this.
        return [&calls, tag] (juce::var value) {
            EXPECT_TRUE (juce::MessageManager::getInstance()->isThisTheMessageThread());
            calls.emplace_back (tag, value);
        };
    }

    // Holds the stand-in's reads and starts a write that cannot complete until they resume.
    bool holdAWriteInFlight (int msgId)
    {
        // Reads are held before the request is sent; otherwise the server could take it all in and
        // the write would be over before the test looked.
        server.setHoldReads (true);
        send (msgId, "storeScore", oversizedArgument());
        return pumpMessagesUntil ([this] { return session->isWriteInFlight(); });
    }

    // This is satisfied by more invocations than asked for, so tests that must rule out extra ones
    // pump a little longer and compare the full list.
    bool waitForInvocations (std::size_t count, int timeoutMs = 5000)
    {
        return pumpMessagesUntil ([&] { return server.getInvocations().size() >= count; }, timeoutMs);
    }

    HostServer server;
    // The loop is declared before the session that refers to it, so it is destroyed after the
    // session.
    boost::asio::io_context loop;
    std::recursive_mutex mutex;
    std::shared_ptr<WebSocketSession> session;
    std::thread networkThread;
    FakeClock clock;
    Recorder alerts, tokens;
    // Zero leaves the session's limits alone. Another value applies to both limits and has to be
    // set before start, which is where it is passed on.
    int closeTimeoutMs = 0; // the session's own bounds
};

// Starts a server only to learn a free port and stops it again, so a connection to that port just
// afterwards is refused.
int closedPort()
{
    HostServer probe;
    EXPECT_TRUE (probe.start());
    const int port = probe.getPort();
    probe.stop();
    return port;
}
} // namespace

//==============================================================================
TEST (WebSocketSessionConnect, ConnectMessageIsExactInBothForms)
{
    struct Case { const char* name; juce::String token; juce::String expected; };
    // The third token is the five characters a"b\c. In the message both special characters gain a
    // backslash, giving "a\"b\\c"; unescaped, the quote would end the JSON string early.
    const Case cases[] = {
        { "no token: the plug-in list", {}, plainConnectMessage },
        { "a token as held", "abc-123_XYZ", tokenConnectMessage ("\"abc-123_XYZ\"") },
        { "quote and backslash escaped", "a\"b\\c", tokenConnectMessage ("\"a\\\"b\\\\c\"") },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        SessionRig rig;
        ASSERT_TRUE (rig.startConnected (c.token));

        const auto frames = textFramesOf (rig.server);
        ASSERT_EQ (frames.size(), 1u);
        EXPECT_EQ (frames[0].text, c.expected);

        const auto handshakes = rig.server.getHandshakes();
        ASSERT_EQ (handshakes.size(), 1u);
        EXPECT_EQ (handshakes[0].target, "/");
        EXPECT_EQ (handshakes[0].host, "127.0.0.1");
    }
}

TEST (WebSocketSessionConnect, TokenComesFromTheConnectReply)
{
    struct Case { const char* name; std::optional<juce::String> reply; juce::String expectedToken; };
    // With nullopt the server sends its ordinary reply. In the other cases no token can be read,
    // so the session reports an empty one, and the old token it started with is not kept.
    const Case cases[] = {
        { "issued token", std::nullopt, "standin-token" },
        { "no sessionToken member", juce::String ("{\"other\": 1}"), {} },
        { "reply is not JSON", juce::String ("hello"), {} },
        { "reply is a JSON array", juce::String ("[\"x\"]"), {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        SessionRig rig;
        rig.server.setConnectReplyText (c.reply);
        ASSERT_TRUE (rig.startConnected ("old-token"));

        // Comparing the whole list also shows that the change is reported once per connection.
        EXPECT_EQ (rig.tokens.get(), std::vector<juce::String> { c.expectedToken });

        // Connected either way: an invocation follows.
        rig.send (1, "ping");
        EXPECT_TRUE (rig.waitForInvocations (1));
    }
}

TEST (WebSocketSessionConnect, NoInvocationIsWrittenBeforeTheConnectReply)
{
    SessionRig rig;
    rig.server.setAnswerConnect (false);
    rig.start();
    // The request is made before the connection is ready and has to wait in the queue. The single
    // frame seen below is the connect message, and the pause gives a premature request time to
    // appear.
    rig.send (1, "retrieveScore");

    ASSERT_TRUE (pumpMessagesUntil ([&] { return rig.server.getFrames().size() == 1; }));
    pumpMessagesFor (200);
    EXPECT_EQ (rig.server.getFrames().size(), 1u);

    // The late connect reply is what releases the queue.
    rig.server.sendText ("{\"sessionToken\": \"late\"}");
    ASSERT_TRUE (rig.waitForInvocations (1));
    EXPECT_EQ (rig.server.getInvocations()[0].method, "retrieveScore");
}

//==============================================================================
TEST (WebSocketSessionInvocation, InvocationTextIsExact)
{
    // The var in the table takes a counted reference to this object and frees it with the last
    // copy, so there is no delete.
    auto* dataStr = new juce::DynamicObject();
    dataStr->setProperty ("dataStr", "");

    struct Case { const char* name; int msgId; juce::var argument; juce::String expected; };
    const Case cases[] = {
        { "object argument", 7, juce::var (dataStr),
          R"({"message": "invokePlugin", "name": "Ombra", "method": "callMethod", "args": [7, "NOX_Noxara", "retrieveScore", {"dataStr": ""}]})" },
        { "void argument is null", 12, juce::var(),
          R"({"message": "invokePlugin", "name": "Ombra", "method": "callMethod", "args": [12, "NOX_Noxara", "retrieveScore", null]})" },
    };

    SessionRig rig;
    ASSERT_TRUE (rig.startConnected());

    for (const auto& c : cases)
        rig.send (c.msgId, "retrieveScore", c.argument);

    ASSERT_TRUE (rig.waitForInvocations (2));
    const auto frames = textFramesOf (rig.server);
    // Three frames are the connect message and the two requests, which is why case i is compared
    // with frame i + 1.
    ASSERT_EQ (frames.size(), 3u);
    for (std::size_t i = 0; i < std::size (cases); ++i)
    {
        SCOPED_TRACE (cases[i].name);
        EXPECT_EQ (frames[i + 1].text, cases[i].expected);
    }
}

TEST (WebSocketSessionReplies, CallbacksRunOnTheMessageThreadInReplyOrder)
{
    SessionRig rig;
    // Each reply is ten times its id, so a callback given another request's reply would show a
    // wrong value.
    rig.server.setDefaultHandler ([] (const HostServer::Invocation& invocation) {
        return HostServer::Reply::value ((int) invocation.msgId * 10);
    });
    rig.server.setHoldReplies (true);
    ASSERT_TRUE (rig.startConnected());

    std::vector<std::pair<int, juce::var>> calls;
    for (int id = 1; id <= 3; ++id)
        rig.send (id, "getStaves", {}, rig.recordInto (calls, id));

    ASSERT_TRUE (rig.waitForInvocations (3));
    // The replies are released last to first. The callbacks must therefore run as 3, 2, 1 with 30,
    // 20, 10: matched by id, and not in the order of sending.
    rig.server.releaseHeldReplies (true);

    ASSERT_TRUE (pumpMessagesUntil ([&] { return calls.size() == 3; }));
    EXPECT_EQ (calls[0], std::make_pair (3, juce::var (30)));
    EXPECT_EQ (calls[1], std::make_pair (2, juce::var (20)));
    EXPECT_EQ (calls[2], std::make_pair (1, juce::var (10)));
}

TEST (WebSocketSessionReplies, MalformedAndUnmatchedRepliesAreIgnored)
{
    // Request 4 is awaiting its reply while these arrive. Some have no usable id or one that
    // nobody awaits, and the object with msgId 4 at its top level does not count either, because
    // the id is looked for only inside returnValue. None may use up the awaited entry or end the
    // connection.
    const char* ignored[] = {
        R"({"returnValue":{"msgId":0,"methodRes":1}})",
        R"({"returnValue":{"methodRes":1}})",
        R"({"returnValue":{"msgId":"abc","methodRes":1}})",
        R"({"returnValue":{"msgId":999,"methodRes":1}})",
        R"({"returnValue":5})",
        R"({"msgId":4,"methodRes":1})",
        R"([4, 1])",
        "not json at all",
    };

    SessionRig rig;
    ASSERT_TRUE (rig.startConnected());

    std::vector<std::pair<int, juce::var>> calls;
    rig.send (4, "getStaves", {}, rig.recordInto (calls, 4));
    ASSERT_TRUE (rig.waitForInvocations (1));

    for (auto* text : ignored)
        rig.server.sendText (text);

    // Then the real reply, twice: the callback runs once, with the first one's value.
    rig.server.sendText (R"({"returnValue":{"msgId":4,"methodRes":"first"}})");
    rig.server.sendText (R"({"returnValue":{"msgId":4,"methodRes":"second"}})");

    ASSERT_TRUE (pumpMessagesUntil ([&] { return ! calls.empty(); }));
    // The second reply gets time to arrive. Its entry went with the first, so by then it is just
    // another unmatched reply.
    pumpMessagesFor (100);
    ASSERT_EQ (calls.size(), 1u);
    EXPECT_EQ (calls[0].second, juce::var ("first"));
    EXPECT_TRUE (rig.session->isConnected());
}

TEST (WebSocketSessionReplies, MissingMethodResArrivesAsVoidAndThrowingCallbacksAreContained)
{
    SessionRig rig;
    rig.server.setDefaultHandler ([] (const HostServer::Invocation& invocation) {
        auto reply = HostServer::Reply::value (true);
        reply.omitMethodRes = invocation.method == "noResult";
        return reply;
    });
    ASSERT_TRUE (rig.startConnected());

    std::vector<std::pair<int, juce::var>> calls;
    // The exception is thrown on the message thread. The two later callbacks must still run, so it
    // may not escape from the code that calls them.
    rig.send (1, "throws", {}, [] (juce::var) { throw std::runtime_error ("from a tool"); });
    rig.send (2, "noResult", {}, rig.recordInto (calls, 2));
    rig.send (3, "withResult", {}, rig.recordInto (calls, 3));

    ASSERT_TRUE (pumpMessagesUntil ([&] { return calls.size() == 2; }));
    EXPECT_TRUE (calls[0].second.isVoid());
    EXPECT_EQ (calls[1].second, juce::var (true));
}

//==============================================================================
TEST (WebSocketSessionQueues, PriorityRulesApplyToRequestsQueuedBehindAWrite)
{
    struct Request { juce::String method; juce::var argument; };
    // The requests are queued in the first order while a large storeScore is being written; the
    // second order is how they must follow it.
    struct Case { const char* name; std::vector<Request> queued; std::vector<juce::String> written; };

    // Priority requests go to the front as they come, so in the fourth case the queue grows from
    // storeMetadata to updatePlaybackState, storeMetadata and then to transport,
    // updatePlaybackState, storeMetadata. In the third, Stop removes the queued line position but
    // leaves Play, which it merely overtakes. A transport argument that is not an object has no
    // action, and the request is still sent.
    const std::vector<Case> cases = {
        { "a playback update replaces the one queued",
          { { "updatePlaybackLinePosition", {} }, { "updatePlaybackState", {} } },
          { "updatePlaybackState" } },
        { "a transport request replaces one with the same action and goes first",
          { { "transport", transportArgument ("Play") }, { "transport", transportArgument ("Play") } },
          { "transport:Play" } },
        { "Stop goes in front of Play and removes playback updates",
          { { "updatePlaybackLinePosition", {} }, { "transport", transportArgument ("Play") },
            { "transport", transportArgument ("Stop") } },
          { "transport:Stop", "transport:Play" } },
        { "priority requests go before normal ones queued earlier",
          { { "storeMetadata", {} }, { "updatePlaybackState", {} }, { "transport", juce::var ("not an object") } },
          { "transport", "updatePlaybackState", "storeMetadata" } },
        { "normal requests are never replaced",
          { { "storeMetadata", {} }, { "storeMetadata", {} } },
          { "storeMetadata", "storeMetadata" } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        SessionRig rig;
        ASSERT_TRUE (rig.startConnected());
        ASSERT_TRUE (rig.holdAWriteInFlight (1));

        int msgId = 2;
        for (const auto& request : c.queued)
            rig.send (msgId++, request.method, request.argument);

        rig.server.setHoldReads (false);
        // The 1 is the held storeScore. The pause afterwards lets a request that should have been
        // replaced or removed show up in the comparison.
        ASSERT_TRUE (rig.waitForInvocations (1 + c.written.size()));
        pumpMessagesFor (100);

        auto written = writtenMethods (rig.server);
        ASSERT_FALSE (written.empty());
        EXPECT_EQ (written.front(), "storeScore");
        written.erase (written.begin());
        EXPECT_EQ (written, c.written);
    }
}

TEST (WebSocketSessionQueues, StopForgetsAwaitedPlaybackReplies)
{
    SessionRig rig;
    rig.server.setHandler ("NOX_Noxara", "updatePlaybackLinePosition",
                           [] (const HostServer::Invocation&) { return HostServer::Reply::value (42); });
    rig.server.setHandler ("NOX_Noxara", "transport",
                           [] (const HostServer::Invocation&) { return HostServer::Reply::value ("stopped"); });
    rig.server.setHoldReplies (true);
    ASSERT_TRUE (rig.startConnected());

    std::vector<std::pair<int, juce::var>> calls;
    // The position request must reach the host before Stop is sent. This test is about its awaited
    // reply, whereas the queue test above covers updates not yet written.
    rig.send (1, "updatePlaybackLinePosition", {}, rig.recordInto (calls, 1), 2, 750, true);
    ASSERT_TRUE (rig.waitForInvocations (1));

    rig.send (2, "transport", transportArgument ("Stop"), rig.recordInto (calls, 2));
    ASSERT_TRUE (rig.waitForInvocations (2));
    // Both replies go out in order, 42 first. Stop has already removed the entry for id 1, so that
    // reply finds no callback and only id 2 is recorded.
    rig.server.releaseHeldReplies (false);

    ASSERT_TRUE (pumpMessagesUntil ([&] { return ! calls.empty(); }));
    pumpMessagesFor (100);
    ASSERT_EQ (calls.size(), 1u);
    EXPECT_EQ (calls[0].first, 2);
}

TEST (WebSocketSessionQueues, PressureLimitDropsFromTheThirdAwaitedReply)
{
    struct Case { const char* name; bool withCallback; double advanceMs; bool fourthWritten; };
    // The limit is 2 and a request is dropped when more replies than that are awaited. Requests 1,
    // 2 and 3 find 0, 1 and 2 awaited and pass; request 4 finds 3 and is dropped. At 751 ms the
    // three entries have outlived their 750 ms, so request 4 finds none and is written.
    const Case cases[] = {
        { "fourth with callback dropped", true, 0, false },
        { "fourth without callback dropped too", false, 0, false },
        { "awaited replies older than 750 ms are forgotten", true, 751, true },
        { "not yet at 749 ms", true, 749, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        SessionRig rig;
        ASSERT_TRUE (rig.startConnected());

        std::vector<std::pair<int, juce::var>> calls;
        // Each written before the next is made, as the play-line polling does.
        for (int id = 1; id <= 3; ++id)
        {
            rig.send (id, "updatePlaybackLinePosition", {}, rig.recordInto (calls, id), 2, 750, true);
            ASSERT_TRUE (rig.waitForInvocations ((std::size_t) id));
        }

        rig.clock.advance (c.advanceMs);
        rig.send (4, "updatePlaybackLinePosition", {}, c.withCallback ? rig.recordInto (calls, 4) : nullptr, 2, 750, true);
        // The marker has no limit and is always written. Once it is the last method seen, a fourth
        // request that was going to be written has been, so no fixed wait is needed.
        rig.send (5, "marker");
        ASSERT_TRUE (pumpMessagesUntil ([&] {
            const auto methods = writtenMethods (rig.server);
            return ! methods.empty() && methods.back() == "marker";
        }));

        std::vector<int> ids;
        for (const auto& invocation : rig.server.getInvocations())
            ids.push_back ((int) invocation.msgId);

        const std::vector<int> expected = c.fourthWritten ? std::vector<int> { 1, 2, 3, 4, 5 } : std::vector<int> { 1, 2, 3, 5 };
        EXPECT_EQ (ids, expected);
    }
}

TEST (WebSocketSessionQueues, AwaitedRepliesExpireOnlyWhenAskedTo)
{
    struct Case
    {
        const char* name;
        juce::String method;
        std::optional<int> pressureLimit, expiryMs;
        bool discard;
        double advanceMs;
        bool called;
    };
    // A transport request expires after 3000 ms although no expiry is passed. For other methods
    // both an expiry and the discard flag are needed: 10 ms without the flag, or the flag without
    // a time, still gets its reply after 1000000 ms.
    const Case cases[] = {
        { "transport forgotten after 3000 ms", "transport", {}, {}, false, 3001, false },
        { "transport still awaited at 2999 ms", "transport", {}, {}, false, 2999, true },
        { "pressure-limited forgotten after 750 ms", "updatePlaybackState", 2, 750, true, 751, false },
        { "expiry without discard never forgets", "getStaves", {}, 10, false, 1.0e6, true },
        { "no expiry never forgets", "getStaves", {}, {}, true, 1.0e6, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        SessionRig rig;
        rig.server.setDefaultHandler ([] (const HostServer::Invocation&) { return HostServer::Reply::value ("late"); });
        rig.server.setHoldReplies (true);
        ASSERT_TRUE (rig.startConnected());

        std::vector<std::pair<int, juce::var>> calls;
        rig.send (1, c.method, transportArgument ("Play"), rig.recordInto (calls, 1), c.pressureLimit, c.expiryMs, c.discard);
        ASSERT_TRUE (rig.waitForInvocations (1));

        rig.clock.advance (c.advanceMs);
        // Holding is switched off before the old reply is released, so the marker is answered
        // directly and behind it. When callback 2 has run, reply 1 has already been either
        // delivered or ignored.
        rig.server.setHoldReplies (false);
        rig.server.releaseHeldReplies (false);
        rig.send (2, "marker", {}, rig.recordInto (calls, 2));

        ASSERT_TRUE (pumpMessagesUntil ([&] { return ! calls.empty() && calls.back().first == 2; }));
        EXPECT_EQ (calls.size() == 2, c.called);
    }
}

TEST (WebSocketSessionQueues, PurgeForgetsPressureLimitedRepliesOnly)
{
    SessionRig rig;
    rig.server.setDefaultHandler ([] (const HostServer::Invocation&) { return HostServer::Reply::value (1); });
    rig.server.setHoldReplies (true);
    ASSERT_TRUE (rig.startConnected());

    std::vector<std::pair<int, juce::var>> calls;
    rig.send (1, "updatePlaybackLinePosition", {}, rig.recordInto (calls, 1), 2, 750, true);
    rig.send (2, "getStaves", {}, rig.recordInto (calls, 2));
    ASSERT_TRUE (rig.waitForInvocations (2));

    // Request 1 was sent with a pressure limit and request 2 without, and that decides which is
    // forgotten. Both replies are released, but only the second still has a callback.
    rig.session->purgePlaybackPendingResponses();
    rig.server.releaseHeldReplies (false);

    ASSERT_TRUE (pumpMessagesUntil ([&] { return ! calls.empty(); }));
    pumpMessagesFor (100);
    ASSERT_EQ (calls.size(), 1u);
    EXPECT_EQ (calls[0].first, 2);
}

//==============================================================================
TEST (WebSocketSessionFailures, RefusedConnectionShowsTheLongAlertOnce)
{
    SessionRig rig (false);
    rig.start ("some-token", closedPort());

    ASSERT_TRUE (pumpMessagesUntil ([&] { return rig.session->hasEnded() && rig.alerts.size() > 0; }));
    pumpMessagesFor (100);
    EXPECT_EQ (rig.alerts.get(), std::vector<juce::String> { connectFeatureAlertText });
    // The refused connection also discards the token: the session reports an empty one exactly
    // once, so the owner can clear its copy.
    EXPECT_EQ (rig.tokens.get(), std::vector<juce::String> { juce::String() });
}

TEST (WebSocketSessionFailures, ResetWithAStaleTokenReconnectsWithThePluginList)
{
    SessionRig rig;
    rig.server.setResetAfterConnect (HostServer::ResetAfterConnect::whenTokenSent);
    rig.server.setIssuedToken ("fresh");
    rig.server.setDefaultHandler ([] (const HostServer::Invocation&) { return HostServer::Reply::value ("ok"); });

    std::vector<std::pair<int, juce::var>> calls;
    rig.start ("stale");
    // The request is queued before the first connection is reset. It must survive the reconnect
    // and be written only on the second connection, where the invocation check below finds it.
    rig.send (1, "retrieveScore", {}, rig.recordInto (calls, 1));

    ASSERT_TRUE (pumpMessagesUntil ([&] { return ! calls.empty(); }));
    EXPECT_EQ (calls[0].second, juce::var ("ok"));
    EXPECT_TRUE (rig.alerts.get().empty());

    const auto frames = textFramesOf (rig.server);
    ASSERT_EQ (frames.size(), 3u);
    EXPECT_EQ (frames[0].connection, 1);
    EXPECT_EQ (frames[0].text, tokenConnectMessage ("\"stale\""));
    EXPECT_EQ (frames[1].connection, 2);
    EXPECT_EQ (frames[1].text, plainConnectMessage);
    // The gap between the two connect messages is at least the reconnect delay, less 5 ms for the
    // coarseness of the time stamps.
    EXPECT_GE (frames[1].atMs - frames[0].atMs, WebSocketSession::reconnectDelayMs - 5);
    EXPECT_EQ (rig.server.getInvocations().at (0).connection, 2);

    const auto reported = rig.tokens.get();
    ASSERT_FALSE (reported.empty());
    // The stale token is withdrawn as soon as it fails, before a replacement is known, so an empty
    // token is reported first and "fresh" last.
    EXPECT_TRUE (reported.front().isEmpty());
    EXPECT_EQ (reported.back(), "fresh");
}

TEST (WebSocketSessionFailures, ResetWithoutATokenShowsTheShortAlertAndStays)
{
    SessionRig rig;
    rig.server.setResetAfterConnect (HostServer::ResetAfterConnect::always);
    rig.start();

    ASSERT_TRUE (pumpMessagesUntil ([&] { return rig.alerts.size() > 0; }));
    // Waiting past the reconnect delay shows that there is no second attempt. Without a token the
    // plug-in list has already been presented, so there is nothing different to try.
    pumpMessagesFor (WebSocketSession::reconnectDelayMs + 200);
    EXPECT_EQ (rig.alerts.get(), std::vector<juce::String> { shortAlertText });
    EXPECT_EQ (rig.server.getConnectionCount(), 1);
    EXPECT_TRUE (rig.session->hasEnded());
}

//==============================================================================
TEST (WebSocketSessionClose, CloseWritesWhatIsQueuedThenSendsCode1000)
{
    SessionRig rig;
    // Moving and parsing the large request is slow in a loaded debug build; it must not meet
    // the bounds of the close.
    rig.closeTimeoutMs = 20000;
    ASSERT_TRUE (rig.startConnected());
    ASSERT_TRUE (rig.holdAWriteInFlight (1));

    rig.send (2, "storeMetadata");
    rig.send (3, "storeAllStavesMetadata");
    // The close is requested while storeScore is still being written and two requests are queued
    // behind it. It must wait for all three.
    rig.session->close();
    rig.server.setHoldReads (false);

    ASSERT_TRUE (pumpMessagesUntil ([&] { return rig.session->hasEnded(); }));
    const auto frames = rig.server.getFrames();
    // The five frames are the connect message, three requests and the close frame.
    ASSERT_EQ (frames.size(), 5u);
    EXPECT_EQ (writtenMethods (rig.server), (std::vector<juce::String> { "storeScore", "storeMetadata", "storeAllStavesMetadata" }));
    EXPECT_TRUE (frames.back().isClose);
    EXPECT_EQ (frames.back().closeCode, 1000);
    EXPECT_TRUE (rig.alerts.get().empty());
}

TEST (WebSocketSessionClose, CloseFutureIsReadyOnceTheSessionIsGone)
{
    SessionRig rig;
    ASSERT_TRUE (rig.startConnected());

    auto closed = rig.session->get_close_future();
    rig.session->close();
    ASSERT_TRUE (pumpMessagesUntil ([&] { return rig.session->hasEnded(); }));

    const auto frames = rig.server.getFrames();
    ASSERT_FALSE (frames.empty());
    EXPECT_TRUE (frames.back().isClose);
    EXPECT_EQ (frames.back().closeCode, 1000);

    rig.networkThread.join(); // the event loop runs out of work by itself
    // The session has ended but this rig still owns it, so the future is not ready yet. With the
    // loop finished, no pending handler shares the session, and the reset below destroys it and
    // completes the future.
    EXPECT_EQ (closed.wait_for (std::chrono::seconds (0)), std::future_status::timeout);
    rig.session.reset();
    EXPECT_EQ (closed.wait_for (std::chrono::seconds (0)), std::future_status::ready);
}

TEST (WebSocketSessionClose, AHostThatNeverAnswersTheCloseDoesNotHoldItUp)
{
    struct Case { const char* name; bool holdReads; };
    // In the first case the close frame is sent but not answered. In the second it cannot even be
    // sent, because the write before it is stuck. The session has to give up by its own limits in
    // both.
    const Case cases[] = { { "close frame ignored", false }, { "reads held with a write in flight", true } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        SessionRig rig;
        rig.server.setIgnoreClose (true);
        ASSERT_TRUE (rig.startConnected());
        if (c.holdReads)
        {
            ASSERT_TRUE (rig.holdAWriteInFlight (1));
        }

        rig.session->close();
        EXPECT_TRUE (pumpMessagesUntil ([&] { return rig.session->hasEnded(); }, 10000));
        // The join returns only if the loop has no work left, so a forgotten timer or pending read
        // would show up here as a hang.
        rig.networkThread.join();
    }
}
} // namespace web_socket_session_test
} // namespace
