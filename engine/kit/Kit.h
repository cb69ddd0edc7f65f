/*
 * Declares the object the application drives through its life: the callbacks are set first, start
 * and then processHostOutbox begin normal work, and shutDown ends it. The host link and the
 * product manager are used even without start, because the launch decision asks the link whether
 * the host is alive and setup installs its files through the manager.
 */
#pragma once

#include "engine/state/AppState.h"
#include "engine/product/IActionSender.h"
#include "engine/product/KitShellKind.h"

#include <juce_events/juce_events.h>

#include <functional>
#include <memory>

class ProductMgr;
class ProductRegistry;
class StateFileNotice;
namespace comm { class Comm; }

// The kernel: owns the application state, the product registry and manager, the host link
// and the host-alive timer, and gives every tool its way to the host.
class Kit : public IActionSender
{
public:
    class HostAliveTimer : public juce::Timer
    {
    public:
        // Keeps only a reference, so the link must outlive the timer.
        explicit HostAliveTimer (comm::Comm& c) : comm (c) {}
        void timerCallback() override;

        std::function<void()> onHostGone;

    private:
        comm::Comm& comm;
    };

    explicit Kit (KitShellKind kind);
    ~Kit() override;

    void setProductRegistrar (std::function<void()> registrar);
    void setRequestQuit (std::function<void()> quit);

    void start();
    // KitApp calls this on quit even when setup ran and start was never reached.
    void shutDown();
    void processHostOutbox();

    comm::Comm* getComm() const { return comm.get(); }
    ProductMgr& getProductMgr() const { return *productMgr; }
    AppState& getAppState() const { return *appState; }
    bool isStarted() const { return started; }

    void sendAction (juce::StringRef internalName, WebSocketAction& action, bool pressureLimited) override;
    void sendActionWithPressureLimit (juce::StringRef internalName, WebSocketAction& action) override;
    void sendActionConnectionRequest (std::function<void (juce::var)> callback) override;

private:
    const KitShellKind shellKind;
    std::unique_ptr<StateFileNotice> stateFileNotice;
    std::unique_ptr<AppState> appState;
    std::unique_ptr<ProductRegistry> productRegistry;
    std::unique_ptr<ProductMgr> productMgr;
    std::unique_ptr<comm::Comm> comm;
    // Declared after comm, so it is destroyed first and its reference stays valid until then.
    std::unique_ptr<HostAliveTimer> hostAliveTimer;
    std::function<void()> productRegistrar;
    std::function<void()> requestQuit;
    bool started = false;

    JUCE_DECLARE_NON_COPYABLE (Kit)
};
