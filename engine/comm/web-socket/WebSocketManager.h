#pragma once

#include "engine/state/AppState.h"
#include "engine/comm/web-socket/WebSocketSession.h"
#include "engine/platform/ICredentialStore.h"

#include <juce_events/juce_events.h>

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

// Owns the network thread "WebSocketManager" and, for each run of it, one WebSocketSession.
// Numbers every invocation, keeps requests made while no session exists and starts the
// thread for them, keeps the host's session token in the credential store, and closes the
// session at quit. Every public call is made on the message thread.
class WebSocketManager : public juce::Thread
{
public:
    using Callback = WebSocketSession::Callback;

    // A request made while no session exists, with the options it was made with.
    struct StartupInvoke
    {
        WebSocketSession::PendingInvoke invoke;
        std::optional<int> pressureLimit;
        std::optional<int> expiryMs;
        bool discardOnExpiry = false;
    };

    static constexpr int defaultPort = 1898;
    // The stand-in host passes its port to the applications it starts in this variable.
    static constexpr const char* portVariable = "QUILL_HOST_PORT";
    // The port from the variable when it holds a port number (1 to 65535), else defaultPort.
    static int portFromEnvironment();
    // How long a quit waits for the network thread before it stops the event loop itself.
    static constexpr int closeWaitLimitMs = 5000;

    explicit WebSocketManager (AppState appState);
    ~WebSocketManager() override;

    void sendInvokePluginMsg (juce::String targetScript, juce::String method, juce::var argument, Callback callback,
                              std::optional<int> pressureLimit, std::optional<int> expiryMs, bool discardOnExpiry);
    void sendInvokePluginMsgWithPressureLimit (juce::String targetScript, juce::String method, juce::var argument,
                                               Callback callback);
    void sendInvokeMsg();
    void purgePlaybackPendingResponses();

    // Called by the session on the network thread.
    void handleSessionTokenChanged (juce::String token);

    // From here on, requests made while no session exists are all kept, in order, rather
    // than the latest one only: the tools send their last stores while they are destroyed.
    void beginShutDown();

    // Writes what is queued, closes the session and waits (bounded) until the thread's run
    // has ended.
    void closeSession();

    // Set before the first request.
    void setCredentialStore (std::shared_ptr<platform::ICredentialStore> store);
    void setAlertFunction (WebSocketSession::AlertFunction function);
    void setClock (WebSocketSession::Clock clock);
    void setPortForTesting (int port);

    // The default connection alert: a free-standing information box.
    static void showAlertBox (juce::String text);

private:
    std::shared_ptr<WebSocketSession> session;
    std::deque<StartupInvoke> startupRequests;
    std::recursive_mutex mutex;
    int messageCounter = 0;
    int pressureLimit = 2;
    int pressureExpiry = 750;
    AppState appState;

    std::shared_ptr<platform::ICredentialStore> credentialStore;
    WebSocketSession::AlertFunction alertFunction;
    WebSocketSession::Clock clock;
    int port = portFromEnvironment();
    juce::String sessionToken;         // what the store holds, for the network thread
    bool storeChosen = false;          // the first request has chosen the store and read the state file's old token
    std::optional<juce::String> tokenFromStateFile;
    bool tokenLoaded = false;          // the store has been read (once per run of the application)
    bool threadActive = false;         // a run is going on or about to start
    bool shuttingDown = false;
    bool closing = false;
    boost::asio::io_context* eventLoop = nullptr;

    // The credential store may block for as long as the desktop's keyring takes to answer:
    // it is read on the network thread before the first connection and written by a worker
    // of its own, never on the message thread.
    juce::ThreadPool storeWorker { 1 };

    void run() override;
    void chooseStore();
    void loadStoredToken();
    void startThreadForStartupRequests();

    JUCE_DECLARE_NON_COPYABLE (WebSocketManager)
};
