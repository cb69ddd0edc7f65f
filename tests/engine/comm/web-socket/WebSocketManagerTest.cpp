/*
 * Drives WebSocketManager over real sockets against a HostServer and checks what reaches the host,
 * what the credential store holds, and which callbacks and alerts come back. ManagerRig joins one
 * manager to a server, a store, a fake clock and an alert recorder; tests send through it and then
 * read the server's recorded frames and invocations. The first request starts the network thread,
 * so a test that needs a live session makes a round trip first. Results arrive asynchronously and
 * are awaited by pumping messages, but after closeSession the thread has ended and the frames can
 * be checked at once.
 */
#include "engine/comm/web-socket/WebSocketManager.h"

#include "engine/comm/web-socket/WebSocketAction.h"

#include "engine/platform/MemoryCredentialStore.h"
#include "support/ScopedEnvironmentVariable.h"

#include "WebSocketTestSupport.h"

namespace
{
namespace web_socket_manager_test
{
using namespace quill::test;
using standin::HostServer;

namespace
{
// A store that accepts no token: set reports failure and keeps nothing, so get goes on returning
// what the base class holds, which is no token.
class RefusingStore : public platform::MemoryCredentialStore
{
public:
    bool set (const juce::String&) override { return false; }
};

// A keyring that hangs until the test lets it answer, and notes whether any call came on the
// message thread.
class HangingStore : public platform::MemoryCredentialStore
{
public:
    // The call is noted before the wait, so a test can see that a read has begun while it is still
    // held up.
    juce::String get() override
    {
        note();
        answer.wait (10000); // bounded, so that a store used on the message thread fails the test rather than hangs it
        return MemoryCredentialStore::get();
    }
    bool set (const juce::String& token) override
    {
        note();
        return MemoryCredentialStore::set (token);
    }
    void remove() override
    {
        note();
        MemoryCredentialStore::remove();
    }

    // The event is created as manual-reset: one signal lets this read and all later ones through,
    // where an automatic event would hold up the next read again.
    juce::WaitableEvent answer { true };
    std::atomic<int> calls { 0 };
    std::atomic<bool> calledOnMessageThread { false };

private:
    // The flag is only ever set, so one call on the message thread is remembered however many
    // follow from elsewhere. Both fields are atomic because the test polls them while another
    // thread writes.
    void note()
    {
        ++calls;
        if (juce::MessageManager::getInstance()->isThisTheMessageThread())
            calledOnMessageThread = true;
    }
};

// A manager that talks to a stand-in host on its own port, with a store, alerts and a
// clock the test can see.
class ManagerRig
{
public:
    // The default store is made anew for each rig, so tokens pass from one rig to another only
    // when a test hands both the same store. The server is started before its port is read, and
    // the manager gets its store, clock and port here, before a request can start the network
    // thread.
    explicit ManagerRig (std::shared_ptr<platform::ICredentialStore> sharedStore = std::make_shared<platform::MemoryCredentialStore>(),
                         AppState state = AppState (juce::ValueTree (AppState::APP_STATE), "AppState.xml"))
        : store (std::move (sharedStore)), appState (state)
    {
        server.setReceiveBufferBytes (standInReceiveBufferBytes);
        EXPECT_TRUE (server.start());
        manager = std::make_unique<WebSocketManager> (appState);
        manager->setCredentialStore (store);
        manager->setAlertFunction ([this] (juce::String text) { alerts.add (text); });
        manager->setClock ([this] { return clock(); });
        manager->setPortForTesting (server.getPort());
    }

    // The manager goes first, while its server is still there, so its session can end in the
    // ordinary way. Its alert and clock functions also refer to this rig and must not outlive it.
    ~ManagerRig()
    {
        manager.reset();
        server.stop();
    }

    void send (const juce::String& method, WebSocketManager::Callback callback = {}, juce::var argument = {})
    {
        manager->sendInvokePluginMsg ("NOX_Noxara", method, argument, std::move (callback), std::nullopt, std::nullopt, false);
    }

    // Sends a request and waits for its reply, so that a session exists afterwards.
    bool roundTrip (const juce::String& method)
    {
        // The flag is shared with the callback, so a reply that comes after the wait has timed out
        // still writes to live memory.
        auto answered = std::make_shared<bool> (false);
        send (method, [answered] (juce::var) { *answered = true; });
        return pumpMessagesUntil ([&] { return *answered; });
    }

    // Lists the ids in the order the server recorded them. An id missing from the list belongs to
    // a request that was never written.
    std::vector<int> writtenIds() const
    {
        std::vector<int> ids;
        for (const auto& invocation : server.getInvocations())
            ids.push_back ((int) invocation.msgId);
        return ids;
    }

    HostServer server;
    std::shared_ptr<platform::ICredentialStore> store;
    AppState appState;
    FakeClock clock;
    Recorder alerts;
    std::unique_ptr<WebSocketManager> manager;
};

// The value is captured by copy, because the server keeps the handler and calls it long after this
// function has returned.
HostServer::Handler answerWith (juce::var value)
{
    return [value] (const HostServer::Invocation&) { return HostServer::Reply::value (value); };
}
} // namespace

//==============================================================================
TEST (WebSocketManagerIds, IdsStartAtOneAndKeepRisingAcrossRunsAndDrops)
{
    // The ids trace as follows: 1 is the first round trip, 2 to 4 are the playback updates left
    // without a reply, 5 is dropped, 6 follows the drop and 7 opens the second run. The count
    // belongs to the manager, so neither a drop nor a new connection sets it back.
    ManagerRig rig;
    rig.server.setDefaultHandler (answerWith (true));
    rig.server.setHandler ("NOX_Noxara", "updatePlaybackLinePosition",
                           [] (const HostServer::Invocation&) { return HostServer::Reply::none(); });

    // The first request starts the thread and is written once the connect reply is read.
    ASSERT_TRUE (rig.roundTrip ("retrieveScore"));
    EXPECT_EQ (textFramesOf (rig.server).front().text, plainConnectMessage);

    // Three awaited pressure-limited replies: the fourth request is dropped but has its id.
    for (int i = 0; i < 4; ++i)
    {
        rig.manager->sendInvokePluginMsgWithPressureLimit ("NOX_Noxara", "updatePlaybackLinePosition", {},
                                                           [] (juce::var) {});
        // The count includes the first round trip, so the targets are 2, 3, 4 and again 4. Waiting
        // for each request to be written makes it an awaited one; requests still in the queue
        // would replace each other instead. The last target is already met, as the fourth update
        // must not arrive.
        const auto expected = (std::size_t) std::min (i + 2, 4);
        pumpMessagesUntil ([&] { return rig.server.getInvocations().size() >= expected; }, 300);
    }
    ASSERT_TRUE (rig.roundTrip ("afterDrop"));

    // The host goes away: the run ends; the next request starts a new run with the next id.
    rig.server.stop();
    ASSERT_TRUE (rig.server.start (0));
    // The restarted server may listen on another port, so the manager is told again before its
    // next run.
    rig.manager->setPortForTesting (rig.server.getPort());
    pumpMessagesFor (200);
    ASSERT_TRUE (rig.roundTrip ("nextRun"));

    EXPECT_EQ (rig.writtenIds(), (std::vector<int> { 1, 2, 3, 4, 6, 7 }));
    EXPECT_EQ (rig.server.getConnectionCount(), 2);
}

TEST (WebSocketManagerIds, IdleCallsReturnAtOnce)
{
    // Without a request no thread has been started, so both calls have nothing to wait for and
    // must not start one themselves.
    ManagerRig rig;
    rig.manager->purgePlaybackPendingResponses();
    rig.manager->closeSession();
    EXPECT_FALSE (rig.manager->isThreadRunning());
    EXPECT_EQ (rig.server.getConnectionCount(), 0);
}

//==============================================================================
TEST (WebSocketManagerToken, TokenIsStoredAndPresentedOnTheNextRun)
{
    auto store = std::make_shared<platform::MemoryCredentialStore>();

    {
        ManagerRig first (store);
        first.server.setIssuedToken ("tok-A");
        first.server.setDefaultHandler (answerWith (true));
        ASSERT_TRUE (first.roundTrip ("retrieveScore"));
        // The token is stored off the message thread, so it may still be on its way when the reply
        // callback has run. The wait also makes sure that it is in the store before the second
        // manager reads it.
        ASSERT_TRUE (pumpMessagesUntil ([&] { return store->get() == "tok-A"; }));
        EXPECT_EQ (textFramesOf (first.server).front().text, plainConnectMessage);
    }

    ManagerRig second (store);
    second.server.setDefaultHandler (answerWith (true));
    ASSERT_TRUE (second.roundTrip ("retrieveScore"));
    EXPECT_EQ (textFramesOf (second.server).front().text, tokenConnectMessage ("\"tok-A\""));
}

TEST (WebSocketManagerToken, TokenFromAnOlderStateFileMovesIntoTheStore)
{
    // An empty expectedPresented means that no token is sent and the connect message carries the
    // plug-in list instead.
    struct Case
    {
        const char* name;
        bool storeRefuses;
        juce::String alreadyStored;
        juce::String expectedPresented;
        bool expectedLeftInFile;
    };
    // The file holds old-tok in all three cases. An empty store takes it over and the file loses
    // it; a refusing store leaves it in the file and nothing is presented; a store with newer-tok
    // keeps its own, presents that, and the file's copy is removed.
    const Case cases[] = {
        { "moved", false, {}, "old-tok", false },
        { "store refuses: stays in the file", true, {}, {}, true },
        { "store already holds one: the file's copy goes", false, "newer-tok", "newer-tok", false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        AppState state (juce::ValueTree (AppState::APP_STATE), "AppState.xml");
        state.tree.setProperty (AppState::webSocketSessionToken, "old-tok", nullptr);
        // A second property goes into the file so that the test can tell removing the token from
        // losing the rest of the state.
        state.tree.setProperty (AppState::hostVersion, 2024, nullptr);
        state.storeToFile();

        std::shared_ptr<platform::ICredentialStore> store;
        if (c.storeRefuses)
            store = std::make_shared<RefusingStore>();
        else
            store = std::make_shared<platform::MemoryCredentialStore>();
        if (c.alreadyStored.isNotEmpty())
            store->set (c.alreadyStored);

        ManagerRig rig (store, state);
        rig.server.setDefaultHandler (answerWith (true));
        ASSERT_TRUE (rig.roundTrip ("retrieveScore"));

        const auto expectedConnect = c.expectedPresented.isEmpty() ? plainConnectMessage
                                                                   : tokenConnectMessage ("\"" + c.expectedPresented + "\"");
        EXPECT_EQ (textFramesOf (rig.server).front().text, expectedConnect);

        // There is no wait here: the move has to be finished by the time the first request is
        // answered. The state object given to the rig shares its tree with this one, so the change
        // can be seen from here too.
        const auto fileText = readBytes (state.getFile());
        EXPECT_EQ (fileText.contains ("old-tok"), c.expectedLeftInFile);
        EXPECT_EQ (state.tree.hasProperty (AppState::webSocketSessionToken), c.expectedLeftInFile);
        EXPECT_TRUE (fileText.contains ("2024"));
        // The file is removed so that the next case starts clean and the test that expects no
        // state file does not find this one.
        state.getFile().deleteFile();
    }
}

// A keyring that does not answer holds up the connection, not the windows: the message thread
// goes on handling its events, and every read and write of the store happens elsewhere.
TEST (WebSocketManagerToken, TheStoreIsNeverUsedOnTheMessageThread)
{
    auto store = std::make_shared<HangingStore>();
    ManagerRig rig (store);
    rig.server.setIssuedToken ("tok-B");
    rig.server.setDefaultHandler (answerWith (true));

    auto answered = std::make_shared<bool> (false);
    rig.send ("retrieveScore", [answered] (juce::var) { *answered = true; });

    auto otherEvent = std::make_shared<bool> (false);
    // This event is posted after the request. If sending read the store on this thread, the pump
    // below would not even begin until the read gave up. Seeing the event handled while the call
    // count is 1 shows that the read is hanging and the message loop is not.
    juce::MessageManager::callAsync ([otherEvent] { *otherEvent = true; });
    EXPECT_TRUE (pumpMessagesUntil ([&] { return *otherEvent && store->calls == 1; }, 2000));
    EXPECT_FALSE (*answered) << "nothing is written before the store has been read";
    EXPECT_EQ (rig.server.getConnectionCount(), 0);

    store->answer.signal();
    // The base class's get is called by name to pass round the override, which would count this
    // poll as a use of the store on the message thread.
    ASSERT_TRUE (pumpMessagesUntil ([&] { return *answered && store->MemoryCredentialStore::get() == "tok-B"; }));
    EXPECT_FALSE (store->calledOnMessageThread);
}

TEST (WebSocketManagerToken, NothingIsWrittenWithoutARequest)
{
    AppState state (juce::ValueTree (AppState::APP_STATE), "AppState.xml");
    state.tree.setProperty (AppState::webSocketSessionToken, "old-tok", nullptr);
    auto store = std::make_shared<platform::MemoryCredentialStore>();

    {
        // A manager is made and destroyed without a request. The old token must stay where it was,
        // because moving it belongs to the first run and not to construction.
        ManagerRig rig (store, state);
    }

    EXPECT_FALSE (state.getFile().exists());
    EXPECT_TRUE (store->get().isEmpty());
    EXPECT_TRUE (state.tree.hasProperty (AppState::webSocketSessionToken));
}

//==============================================================================
TEST (WebSocketManagerFailures, RefusedShowsTheLongAlertClearsTheTokenAndRetriesOnTheNextRequest)
{
    auto store = std::make_shared<platform::MemoryCredentialStore>();
    store->set ("kept");
    ManagerRig rig (store);
    // Stopping the server after the rig is built leaves the manager with a port on which nobody
    // listens, so the connection is refused.
    rig.server.stop();

    // No answer can come from a host that is not there: the request ends as failed.
    auto called = std::make_shared<juce::String> ("waiting");
    // A plain callback receives a failure as a special reply value and has to test for it with
    // isFailedReply. WebSocketAction makes that distinction for callers who use its two callbacks.
    rig.send ("retrieveScore", [called] (juce::var reply) { *called = WebSocketAction::isFailedReply (reply) ? "failed" : "answered"; });
    ASSERT_TRUE (pumpMessagesUntil ([&] { return rig.alerts.size() == 1 && store->get().isEmpty(); }));
    ASSERT_TRUE (pumpMessagesUntil ([&] { return *called != "waiting"; }));
    EXPECT_EQ (rig.alerts.get(), std::vector<juce::String> { connectFeatureAlertText });
    EXPECT_EQ (*called, "failed");

    // The host is back: the next request connects afresh, with the plug-in list.
    ASSERT_TRUE (rig.server.start (0));
    rig.server.setDefaultHandler (answerWith (true));
    rig.manager->setPortForTesting (rig.server.getPort());
    ASSERT_TRUE (rig.roundTrip ("retrieveScore"));
    // The refusal cleared the stored token, so the new run presents the plug-in list and not the
    // token "kept". The two checks below show that the failed request was not sent again and that
    // no second alert came.
    EXPECT_EQ (textFramesOf (rig.server).front().text, plainConnectMessage);
    EXPECT_EQ (*called, "failed");
    EXPECT_EQ (rig.alerts.size(), 1u);
}

TEST (WebSocketManagerFailures, StaleTokenIsReplacedWithoutAnAlert)
{
    auto store = std::make_shared<platform::MemoryCredentialStore>();
    store->set ("stale");
    ManagerRig rig (store);
    // The first connection presents "stale" and is reset; the second presents the plug-in list and
    // is given "fresh". Text frame 0 is therefore the token message and frame 1 the plain one,
    // with the request written only after both.
    rig.server.setResetAfterConnect (HostServer::ResetAfterConnect::whenTokenSent);
    rig.server.setIssuedToken ("fresh");
    rig.server.setDefaultHandler (answerWith ("score"));

    ASSERT_TRUE (rig.roundTrip ("retrieveScore"));
    ASSERT_TRUE (pumpMessagesUntil ([&] { return store->get() == "fresh"; }));
    EXPECT_TRUE (rig.alerts.get().empty());
    EXPECT_EQ (rig.server.getConnectionCount(), 2);
    EXPECT_EQ (textFramesOf (rig.server).at (1).text, plainConnectMessage);
}

TEST (WebSocketManagerFailures, ResetWithoutATokenShowsTheShortAlert)
{
    ManagerRig rig;
    rig.server.setResetAfterConnect (HostServer::ResetAfterConnect::always);
    rig.send ("retrieveScore");

    ASSERT_TRUE (pumpMessagesUntil ([&] { return rig.alerts.size() == 1; }));
    // The wait goes 200 ms beyond the reconnect delay, so a second attempt would have shown up in
    // the connection count.
    pumpMessagesFor (WebSocketSession::reconnectDelayMs + 200);
    EXPECT_EQ (rig.alerts.get(), std::vector<juce::String> { shortAlertText });
    EXPECT_EQ (rig.server.getConnectionCount(), 1);
}

//==============================================================================
namespace
{
// Captured by a reply callback: notes on which thread the callback and what it captures are
// destroyed.
struct Witness
{
    // The counters are shared because the test reads them after the witness is gone. The callback
    // holds the witness itself through a shared pointer, so copying the callback does not count as
    // a destruction; only the release of the last copy does.
    Witness (std::shared_ptr<std::atomic<int>> onMessageThread, std::shared_ptr<std::atomic<int>> elsewhere)
        : destroyedOnMessageThread (std::move (onMessageThread)), destroyedElsewhere (std::move (elsewhere))
    {
    }

    std::shared_ptr<std::atomic<int>> destroyedOnMessageThread, destroyedElsewhere;

    ~Witness()
    {
        if (juce::MessageManager::getInstance()->isThisTheMessageThread())
            ++*destroyedOnMessageThread;
        else
            ++*destroyedElsewhere;
    }
};
} // namespace

// A callback that never runs is still destroyed on the message thread, however the network
// thread dropped it: a reply that expired while another was read, or the end of the session.
TEST (WebSocketManagerCallbacks, DroppedCallbacksAreReleasedOnTheMessageThread)
{
    for (const bool sessionEnds : { false, true })
    {
        SCOPED_TRACE (sessionEnds ? "the session ends" : "the reply expires");
        ManagerRig rig;
        rig.server.setDefaultHandler (answerWith (true));
        rig.server.setHandler ("NOX_Noxara", "updatePlaybackLinePosition",
                               [] (const HostServer::Invocation&) { return HostServer::Reply::none(); });
        ASSERT_TRUE (rig.roundTrip ("retrieveScore"));

        auto onMessageThread = std::make_shared<std::atomic<int>> (0), elsewhere = std::make_shared<std::atomic<int>> (0);
        {
            auto witness = std::make_shared<Witness> (onMessageThread, elsewhere);
            rig.manager->sendInvokePluginMsgWithPressureLimit ("NOX_Noxara", "updatePlaybackLinePosition", {},
                                                               [witness] (juce::var) {});
        }
        // Two invocations are the round trip and the playback update. The update must have been
        // written before the next step, so that its callback is awaiting a reply and not still
        // queued.
        ASSERT_TRUE (pumpMessagesUntil ([&] { return rig.server.getInvocations().size() == 2; }));

        if (sessionEnds)
        {
            rig.server.stop();
        }
        else
        {
            // The next reply is read on the network thread, which then purges the expired entry.
            rig.clock.advance (1000);
            ASSERT_TRUE (rig.roundTrip ("retrieveScore"));
        }

        // Waiting for either counter lets a release on the wrong thread fail at the next check
        // with a clear count, not as a timeout.
        ASSERT_TRUE (pumpMessagesUntil ([&] { return *onMessageThread + *elsewhere > 0; }));
        EXPECT_EQ (*elsewhere, 0);
        EXPECT_EQ (*onMessageThread, 1);
    }
}

//==============================================================================
namespace
{
// Lends the tests WebSocketAction's sorting of replies into answers and failures. Its method name
// does not reach the host here, since the tests pass their own method to send.
struct ProbeAction : WebSocketAction
{
    juce::String getMethodName() const override { return "probe"; }
};

// What became of one request: "waiting", "failed", or the reply's JSON.
struct Outcome
{
    std::shared_ptr<juce::String> text = std::make_shared<juce::String> ("waiting");

    // The action is local and gone when the callback is used, so both lambdas share ownership of
    // the text. Without a failure callback a failed request leaves the text at "waiting", which is
    // how the tests recognise silence.
    WebSocketManager::Callback callback (bool withFailure) const
    {
        ProbeAction action;
        action.setOnResponse ([t = text] (juce::var reply) { *t = juce::JSON::toString (reply, true); });
        if (withFailure)
            action.setOnFailure ([t = text] { *t = "failed"; });
        return action.getOnResponse();
    }
};

// Runs every message already posted, and those they post in turn up to the marker.
void drainMessages()
{
    auto done = std::make_shared<bool> (false);
    juce::MessageManager::callAsync ([done] { *done = true; });
    EXPECT_TRUE (pumpMessagesUntil ([&] { return *done; }));
}
} // namespace

// A request whose answer can no longer come ends as failed, so no tool waits for ever; the
// requests after it are not affected, and a tool that asked for no failure callback sees
// no reply at all, as before.
TEST (WebSocketManagerCallbacks, AnAnswerThatCanNoLongerComeEndsAsFailed)
{
    struct Case
    {
        const char* name;
        std::function<HostServer::Reply (const HostServer::Invocation&)> failing;
        bool hostGoesAway;
        const char* nextReply; // of a request sent after the failed one; nullptr: none sent
    };
    const Case cases[] = {
        { "the script stopped and the host names no request",
          [] (const HostServer::Invocation&) { return HostServer::Reply::raw (R"({"message":"invokePluginResponse","result":false})"); },
          false, "true" },
        { "the host names the failed request",
          [] (const HostServer::Invocation& i) {
              // The round trip has id 1, so exportStems has id 2 and the reply ends in
              // "returnValue":{"msgId":2}}. It names the request but carries no methodRes.
              return HostServer::Reply::raw (R"({"message":"invokePluginResponse","result":false,"returnValue":{"msgId":)"
                                             + juce::String ((int) i.msgId) + "}}");
          },
          false, "true" },
        { "the host goes away before it answers", [] (const HostServer::Invocation&) { return HostServer::Reply::none(); },
          true, nullptr },
    };

    for (const auto& c : cases)
    {
        for (const bool withFailure : { true, false })
        {
            SCOPED_TRACE (juce::String (c.name) + (withFailure ? ", failure callback" : ", no failure callback"));
            ManagerRig rig;
            rig.server.setDefaultHandler (answerWith (true));
            rig.server.setHandler ("NOX_Noxara", "exportStems", c.failing);
            ASSERT_TRUE (rig.roundTrip ("retrieveScore")); // a session, so that both requests go out

            Outcome failed, next;
            rig.send ("exportStems", failed.callback (withFailure));
            if (c.nextReply != nullptr)
                rig.send ("retrieveScore", next.callback (withFailure));
            // Three handled invocations are the round trip, exportStems and the request after it;
            // without the last there are two. Waiting for the host to handle them matters most
            // before the stop below, which must meet a request awaiting its reply.
            ASSERT_TRUE (pumpMessagesUntil ([&] { return rig.server.getHandledInvocations().size() == (c.nextReply != nullptr ? 3u : 2u); }));

            if (c.hostGoesAway)
                rig.server.stop();

            if (c.nextReply != nullptr)
            {
                // The later reply is awaited first. It follows the failure on the same connection,
                // so once it is here the failure has been read as well.
                ASSERT_TRUE (pumpMessagesUntil ([&] { return *next.text != "waiting"; }));
                EXPECT_EQ (*next.text, c.nextReply);
            }
            if (withFailure)
            {
                EXPECT_TRUE (pumpMessagesUntil ([&] { return *failed.text == "failed"; })) << *failed.text;
            }
            else
            {
                if (c.hostGoesAway)
                {
                    // The session deals with its unanswered requests as it ends, so the thread
                    // must be finished before the drain. Only then does an unchanged "waiting"
                    // show that nothing was reported.
                    ASSERT_TRUE (pumpMessagesUntil ([&] { return ! rig.manager->isThreadRunning(); }));
                }
                drainMessages();
                EXPECT_EQ (*failed.text, "waiting");
            }
        }
    }
}

// At the application's own quit nobody waits for an answer: nothing is reported as failed.
TEST (WebSocketManagerCallbacks, QuittingFailsNothing)
{
    ManagerRig rig;
    // The host takes the request but does not reply, as in the case where the host goes away. Here
    // the application closes the session itself, and that alone must keep the failure callback
    // from running.
    rig.server.setDefaultHandler ([] (const HostServer::Invocation&) { return HostServer::Reply::none(); });
    Outcome outcome;
    rig.send ("exportStems", outcome.callback (true));
    ASSERT_TRUE (pumpMessagesUntil ([&] { return rig.server.getHandledInvocations().size() == 1; }));
    rig.manager->closeSession();
    drainMessages();
    EXPECT_EQ (*outcome.text, "waiting");
}

//==============================================================================
TEST (WebSocketManagerShutDown, RequestsMadeDuringShutDownAreAllWrittenBeforeTheClose)
{
    ManagerRig rig;
    // No session exists yet when the shut-down begins. The two requests still have to start a run,
    // connect and be written in order, and closeSession has to wait for all of it.
    rig.manager->beginShutDown();
    rig.send ("storeScoreMetadata");
    rig.send ("storeAllStavesMetaData");
    rig.manager->closeSession();

    EXPECT_FALSE (rig.manager->isThreadRunning());
    EXPECT_EQ (writtenMethods (rig.server), (std::vector<juce::String> { "storeScoreMetadata", "storeAllStavesMetaData" }));
    const auto frames = rig.server.getFrames();
    ASSERT_FALSE (frames.empty());
    EXPECT_TRUE (frames.back().isClose);
    EXPECT_EQ (frames.back().closeCode, 1000);
}

TEST (WebSocketManagerShutDown, QueuedRequestsOfARunningSessionAreWrittenBeforeTheClose)
{
    ManagerRig rig;
    rig.server.setDefaultHandler (answerWith (true));
    ASSERT_TRUE (rig.roundTrip ("retrieveScore"));

    // The first is in flight when the close is posted; the others wait behind it.
    rig.send ("storeScore");
    rig.send ("storeScoreMetadata");
    rig.send ("storeAllStavesMetaData");
    rig.manager->closeSession();

    // The frames are read without pumping messages, so this also checks that closeSession does not
    // return while requests are still queued.
    EXPECT_EQ (writtenMethods (rig.server),
               (std::vector<juce::String> { "retrieveScore", "storeScore", "storeScoreMetadata", "storeAllStavesMetaData" }));
    const auto frames = rig.server.getFrames();
    ASSERT_FALSE (frames.empty());
    EXPECT_TRUE (frames.back().isClose);
    EXPECT_EQ (frames.back().closeCode, 1000);
}

TEST (WebSocketManagerShutDown, CloseEndsEvenWhenTheHostIgnoresIt)
{
    ManagerRig rig;
    rig.server.setDefaultHandler (answerWith (true));
    ASSERT_TRUE (rig.roundTrip ("retrieveScore"));

    // With no answer to its close frame, the session must give up by its own time limit. The frame
    // is still sent, and the missing answer is not reported to the user.
    rig.server.setIgnoreClose (true);
    rig.manager->closeSession();
    EXPECT_FALSE (rig.manager->isThreadRunning());
    EXPECT_TRUE (rig.server.getFrames().back().isClose);
    EXPECT_TRUE (rig.alerts.get().empty());
}

TEST (WebSocketManagerShutDown, QuitWithTheHostGoneShowsNoAlert)
{
    ManagerRig rig;
    rig.server.stop();
    rig.manager->beginShutDown();
    rig.send ("storeScoreMetadata");
    rig.manager->closeSession();
    // An alert raised on the network thread could still be on its way, so messages are pumped for
    // a moment before its absence is checked.
    pumpMessagesFor (100);

    EXPECT_FALSE (rig.manager->isThreadRunning());
    EXPECT_TRUE (rig.alerts.get().empty());
}

//==============================================================================
// The stand-in host hands its port to the applications it starts; anything but a port
// number leaves the host's usual port.
TEST (WebSocketManagerPort, ThePortComesFromTheStandInsVariable)
{
    struct Case
    {
        std::optional<juce::String> value;
        int port;
    };
    // Surrounding spaces are dropped, so " 4100 " gives 4100. The range runs from 1 to 65535, so 0
    // and 65536 fall back to 1898, and "12x" is refused as a whole and not read as 12. The last
    // value has twenty digits and is too large even for a 64-bit integer; it must not wrap round
    // to some valid port.
    const Case cases[] = { { std::nullopt, 1898 }, { "2000", 2000 }, { " 4100 ", 4100 }, { "65535", 65535 }, { "0", 1898 },
                           { "65536", 1898 }, { "12x", 1898 }, { "", 1898 }, { "-5", 1898 }, { "99999999999999999999", 1898 } };
    for (const auto& c : cases)
    {
        ScopedEnvironmentVariable variable (WebSocketManager::portVariable, c.value);
        EXPECT_EQ (WebSocketManager::portFromEnvironment(), c.port) << c.value.value_or ("(unset)");
    }

    HostServer server;
    server.setDefaultHandler (answerWith (true));
    ASSERT_TRUE (server.start());
    // This manager is given no port by the test, so an answer proves that the variable decides
    // where it connects. An alert of any kind counts as a failure.
    ScopedEnvironmentVariable variable (WebSocketManager::portVariable, juce::String (server.getPort()));
    WebSocketManager manager (AppState (juce::ValueTree (AppState::APP_STATE), "AppState.xml"));
    manager.setCredentialStore (std::make_shared<platform::MemoryCredentialStore>());
    manager.setAlertFunction ([] (juce::String text) { ADD_FAILURE() << text; });
    auto answered = std::make_shared<bool> (false);
    manager.sendInvokePluginMsg ("NOX_Noxara", "retrieveScore", {}, [answered] (juce::var) { *answered = true; },
                                 std::nullopt, std::nullopt, false);
    EXPECT_TRUE (pumpMessagesUntil ([&] { return *answered; }));
    // The session is closed before the server stops, so the manager does not see a lost host and
    // raise the alert that would fail the test.
    manager.closeSession();
    server.stop();
}
} // namespace web_socket_manager_test
} // namespace
