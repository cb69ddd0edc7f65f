/*
 * Owns the application's state, products and host link, and ties their lifetimes together.
 * Construction loads the state and connects the parts, start registers the products and takes up
 * the host's version, and shutDown winds everything down in order while the objects stay alive
 * until destruction. Outgoing actions pass through to the host link.
 */
#include "engine/kit/Kit.h"

#include "engine/kit/CrashHandler.h"
#include "engine/product/ProductMgr.h"
#include "engine/product/ProductRegistry.h"
#include "engine/state/StateFileNotice.h"
#include "engine/comm/Comm.h"
#include "engine/comm/web-socket/WebSocketAction.h"

void Kit::HostAliveTimer::timerCallback()
{
    // Fires again at each tick while the host stays gone, so the quit function can be called
    // repeatedly until the timer stops.
    if (! comm.isMasterAlive() && onHostGone)
        onHostGone();
}

Kit::Kit (KitShellKind kind)
    : shellKind (kind), stateFileNotice (std::make_unique<StateFileNotice>())
{
    appState = std::make_unique<AppState> (juce::ValueTree (AppState::APP_STATE), "AppState.xml");
    appState->replaceTreeFromFile();

    productRegistry = std::make_unique<ProductRegistry>();
    productMgr = std::make_unique<ProductMgr> (*this, *productRegistry);
    productMgr->setShellKind (shellKind);
    // Looked up at the call: the quit function may be set or cleared later.
    productMgr->setRequestQuit ([this] { if (requestQuit) requestQuit(); });

    comm = std::make_unique<comm::Comm> (*appState, *productMgr);
    productMgr->setComm (*comm);

    hostAliveTimer = std::make_unique<HostAliveTimer> (*comm);
    hostAliveTimer->onHostGone = [this] { if (requestQuit) requestQuit(); };

    // Signal handlers apply to the whole process and end it on a crash, so they are not installed
    // when running as a plugin.
    if (shellKind != KitShellKind::plugin)
        CrashHandler::initialize();
}

Kit::~Kit()
{
    // Cleared first, so the callbacks that captured this object find no quit function during
    // teardown. The timer then goes before the link it refers to, and the link before the manager
    // and state it was built on.
    requestQuit = nullptr;
    productRegistrar = nullptr;
    hostAliveTimer.reset();
    // Tools outlive the host link here (after a setup run they were never shut down):
    // they must not keep a pointer to it.
    productMgr->clearComm();
    comm.reset();
    productMgr.reset();
    productRegistry.reset();
    appState.reset();
    stateFileNotice.reset();
}

void Kit::setProductRegistrar (std::function<void()> registrar)
{
    productRegistrar = std::move (registrar);
}

void Kit::setRequestQuit (std::function<void()> quit)
{
    requestQuit = std::move (quit);
}

void Kit::start()
{
    if (productRegistrar)
        productRegistrar();

    started = true;

    if (shellKind == KitShellKind::standalone)
        hostAliveTimer->startTimer (1000);

    comm->consumeHostVersion();
}

void Kit::shutDown()
{
    // Makes a second call, or one without start, do nothing.
    if (! started)
        return;

    hostAliveTimer->stopTimer();
    comm->beginShutDown();
    // Products shut down before the state is stored, so what they write to it on the way out
    // reaches the file. The link closes after both.
    productMgr->shutDownAllProducts();
    appState->storeToFile();
    comm->shutDown();
    started = false;
}

void Kit::processHostOutbox()
{
    if (comm != nullptr)
        comm->processHostOutbox();
}

void Kit::sendAction (juce::StringRef internalName, WebSocketAction& action, bool pressureLimited)
{
    // Without a link the action is dropped silently and its response callback is not called.
    if (comm == nullptr)
        return;

    comm->invokeHostScriptPluginViaWebSocket ("NOX_" + juce::String (internalName), action.getMethodName(),
                                              action.getArg(), action.getOnResponse(), pressureLimited);
}

void Kit::sendActionWithPressureLimit (juce::StringRef internalName, WebSocketAction& action)
{
    sendAction (internalName, action, true);
}

void Kit::sendActionConnectionRequest (std::function<void (juce::var)> callback)
{
    if (comm != nullptr)
        comm->invokeHostScriptConnectionRequest (std::move (callback));
}
