#pragma once

#include "products/nox/core/WizardWin.h"

#include <functional>
#include <memory>

namespace nox
{
class INoxara;
class NoxState;

// Shows the welcome window on the main tool's first opening, runs what the tool was about to
// do once the user has answered, and tells the tool when the answer was to quit.
class WizardManager : public WizardWin::Listener
{
public:
    enum MessageType : int
    {
        quitApplication = 0,
    };

    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void onMessage (MessageType message) = 0;
    };

    WizardManager (NoxState& noxState, Listener& listener, INoxara& noxara);
    ~WizardManager() override;

    // Replaces the stored continuation and any open window with a new one, centred at its size
    // and always on top.
    void showWizardWin (WizardWin::Mode mode, std::function<void()> continuation);

    // 0: the window goes, then the continuation runs. 1: the same, then the tool is asked to
    // quit the application.
    void onMessage (WizardWin::MessageType message) override;

    WizardWin* getWindow() const { return window.get(); }

private:
    void closeWindowAndContinue();

    std::unique_ptr<WizardWin> window;
    NoxState& noxState;
    Listener& listener;
    INoxara& noxara;
    std::function<void()> continuation;
};
} // namespace nox
