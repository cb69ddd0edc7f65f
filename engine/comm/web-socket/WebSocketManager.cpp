#include "engine/comm/web-socket/WebSocketManager.h"

#include "engine/platform/CredentialStore.h"

#include <juce_gui_basics/juce_gui_basics.h>

WebSocketManager::WebSocketManager (AppState state)
    : juce::Thread ("WebSocketManager"), appState (std::move (state)), alertFunction (&WebSocketManager::showAlertBox)
{
}

WebSocketManager::~WebSocketManager()
{
    closeSession();
    stopThread (500);
}

void WebSocketManager::setCredentialStore (std::shared_ptr<platform::ICredentialStore> store)
{
    std::lock_guard lock (mutex);
    credentialStore = std::move (store);
}

void WebSocketManager::setAlertFunction (WebSocketSession::AlertFunction function) { alertFunction = std::move (function); }
void WebSocketManager::setClock (WebSocketSession::Clock newClock) { clock = std::move (newClock); }
void WebSocketManager::setPortForTesting (int newPort) { port = newPort; }

int WebSocketManager::portFromEnvironment()
{
    const auto text = juce::SystemStats::getEnvironmentVariable (portVariable, {}).trim();
    const auto value = text.getLargeIntValue();
    if (text.isEmpty() || ! text.containsOnly ("0123456789") || value < 1 || value > 65535)
        return defaultPort;
    return (int) value;
}

void WebSocketManager::showAlertBox (juce::String text)
{
    auto* app = juce::JUCEApplicationBase::getInstance();
    const auto title = app != nullptr ? app->getApplicationName() + " " + app->getApplicationVersion()
                                      : juce::String ("Message");
    juce::AlertWindow::showMessageBoxAsync (juce::MessageBoxIconType::InfoIcon, title, text);
}

//==============================================================================
void WebSocketManager::sendInvokePluginMsg (juce::String targetScript, juce::String method, juce::var argument,
                                            Callback callback, std::optional<int> limit, std::optional<int> expiryMs,
                                            bool discardOnExpiry)
{
    chooseStore();

    // The network thread serialises the argument later; it gets an object of its own, so
    // that a caller who changes its object afterwards changes nothing on the way.
    argument = argument.clone();

    bool startThreadNow = false;
    {
        std::lock_guard lock (mutex);
        const int msgId = ++messageCounter;

        if (session != nullptr && ! session->hasEnded())
        {
            session->sendInvokePluginMsg (msgId, std::move (targetScript), std::move (method), std::move (argument),
                                          std::move (callback), limit, expiryMs, discardOnExpiry);
            return;
        }

        StartupInvoke request;
        request.invoke.msgId = msgId;
        request.invoke.targetScript = std::move (targetScript);
        request.invoke.method = std::move (method);
        request.invoke.argument = std::move (argument);
        request.invoke.callback = std::move (callback);
        request.pressureLimit = limit;
        request.expiryMs = expiryMs;
        request.discardOnExpiry = discardOnExpiry;

        if (! shuttingDown)
        {
            // A newer request replaces the one still waiting, which thereby gets no answer.
            std::vector<Callback> replaced;
            for (auto& waiting : startupRequests)
                if (waiting.invoke.callback)
                    replaced.push_back (std::move (waiting.invoke.callback));
            WebSocketSession::failOnMessageThread (std::move (replaced));
            startupRequests.clear();
        }
        startupRequests.push_back (std::move (request));

        if (! threadActive)
            threadActive = startThreadNow = true;
    }

    if (startThreadNow)
        startThreadForStartupRequests();
}

void WebSocketManager::sendInvokePluginMsgWithPressureLimit (juce::String targetScript, juce::String method,
                                                             juce::var argument, Callback callback)
{
    sendInvokePluginMsg (std::move (targetScript), std::move (method), std::move (argument), std::move (callback),
                         pressureLimit, pressureExpiry, true);
}

void WebSocketManager::sendInvokeMsg()
{
    sendInvokePluginMsg ("Ombra", "HandleGuestRequest", juce::var(), nullptr, std::nullopt, std::nullopt, false);
}

void WebSocketManager::purgePlaybackPendingResponses()
{
    std::lock_guard lock (mutex);
    if (session != nullptr)
        session->purgePlaybackPendingResponses();
}

void WebSocketManager::beginShutDown()
{
    std::lock_guard lock (mutex);
    shuttingDown = true;
}

//==============================================================================
void WebSocketManager::chooseStore()
{
    std::lock_guard lock (mutex);
    if (storeChosen)
        return;

    storeChosen = true;
    if (credentialStore == nullptr)
        credentialStore = std::make_shared<platform::CredentialStore>();
    // The application state tree belongs to the message thread: its old token is read here.
    if (appState.tree.hasProperty (AppState::webSocketSessionToken))
        tokenFromStateFile = appState.tree[AppState::webSocketSessionToken].toString();
}

void WebSocketManager::loadStoredToken()
{
    std::shared_ptr<platform::ICredentialStore> store;
    std::optional<juce::String> oldToken;
    {
        std::lock_guard lock (mutex);
        if (tokenLoaded)
            return;
        tokenLoaded = true;
        store = credentialStore;
        oldToken = tokenFromStateFile;
    }

    // Outside the lock: the message thread must never wait for the keyring.
    auto token = store != nullptr ? store->get() : juce::String();

    // An earlier release kept the token in the application state file. Move it into the
    // store, and take it out of the file only once the store holds a token.
    if (oldToken.has_value() && store != nullptr)
    {
        bool storeHoldsToken = token.isNotEmpty() || oldToken->isEmpty();

        if (token.isEmpty() && oldToken->isNotEmpty() && store->set (*oldToken))
        {
            token = *oldToken;
            storeHoldsToken = true;
        }

        if (storeHoldsToken)
            juce::MessageManager::callAsync ([state = appState]() mutable {
                state.tree.removeProperty (AppState::webSocketSessionToken, nullptr);
                state.storeToFile();
            });
    }

    std::lock_guard lock (mutex);
    sessionToken = token;
}

void WebSocketManager::handleSessionTokenChanged (juce::String token)
{
    std::shared_ptr<platform::ICredentialStore> store;
    {
        std::lock_guard lock (mutex);
        sessionToken = token;
        store = credentialStore;
    }

    if (store == nullptr)
        return;

    // In order, one at a time, on the store's own worker.
    storeWorker.addJob ([store, token] {
        if (token.isEmpty())
            store->remove();
        else
            store->set (token);
    });
}

//==============================================================================
void WebSocketManager::startThreadForStartupRequests()
{
    // A run that has just decided to end may still be on its way out.
    waitForThreadToExit (-1);
    startThread();
}

void WebSocketManager::run()
{
    loadStoredToken();

    for (bool again = true; again;)
    {
        boost::asio::io_context loop;
        auto newSession = std::make_shared<WebSocketSession> (loop);
        newSession->setQueueMutex (&mutex);
        newSession->setClock (clock);
        newSession->setAlertFunction (alertFunction);
        newSession->setOnSessionTokenChanged ([this] (juce::String token) { handleSessionTokenChanged (std::move (token)); });

        {
            std::lock_guard lock (mutex);
            session = newSession;
            eventLoop = &loop;
            newSession->setSessionToken (sessionToken);

            for (auto& request : startupRequests)
                newSession->sendInvokePluginMsg (request.invoke.msgId, request.invoke.targetScript, request.invoke.method,
                                                 request.invoke.argument, std::move (request.invoke.callback),
                                                 request.pressureLimit, request.expiryMs, request.discardOnExpiry);
            startupRequests.clear();

            if (closing)
                newSession->close();

            newSession->run ("127.0.0.1", juce::String (port));
        }

        newSession.reset();
        loop.run();

        {
            std::lock_guard lock (mutex);
            session.reset();

            // A request that came while this run was ending starts the next run here.
            again = ! startupRequests.empty();
            if (! again)
                threadActive = false;
        }

        // Posts that reached the ended session after its last operation; running them
        // releases it while its event loop still exists.
        loop.restart();
        loop.poll();

        std::lock_guard lock (mutex);
        eventLoop = nullptr;
    }
}

void WebSocketManager::closeSession()
{
    {
        // Under the lock, so that the session's event loop still exists when the close is
        // posted to it.
        std::lock_guard lock (mutex);
        if (! threadActive)
            return;

        closing = true;
        if (session != nullptr)
            session->close();
    }

    // The session bounds its own closing; this is the last resort if it does not.
    if (! waitForThreadToExit (closeWaitLimitMs))
    {
        {
            std::lock_guard lock (mutex);
            if (eventLoop != nullptr)
                eventLoop->stop();
        }
        waitForThreadToExit (1000);
    }

    std::lock_guard lock (mutex);
    closing = false;
}
