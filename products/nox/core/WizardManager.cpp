#include "products/nox/core/WizardManager.h"

#include "engine/gfx/DeleteLater.h"
#include "products/nox/core/NoxState.h"

namespace nox
{
WizardManager::WizardManager (NoxState& state, Listener& l, INoxara& n)
    : noxState (state), listener (l), noxara (n)
{
}

WizardManager::~WizardManager() = default;

void WizardManager::showWizardWin (WizardWin::Mode mode, std::function<void()> next)
{
    continuation = std::move (next);

    auto fresh = std::make_unique<WizardWin> (noxState.tree, *this, noxara);
    gfx::deleteLater (std::move (window));
    window = std::move (fresh);

    window->setMode (mode);
    if (! window->isOnDesktop())
        window->addToDesktop();
    window->centreWithSize (WizardWin::width, WizardWin::height);
    window->setVisible (true);
    window->setAlwaysOnTop (true);
}

void WizardManager::closeWindowAndContinue()
{
    // The message comes from a click inside the window: it is deleted once the click is over.
    gfx::deleteLater (std::move (window));

    // A copy: the continuation may show the window again and so replace the stored one.
    if (auto next = continuation)
        next();
}

void WizardManager::onMessage (WizardWin::MessageType message)
{
    if (message == WizardPage::continueWizard)
    {
        closeWindowAndContinue();
    }
    else if (message == WizardPage::closeApplication)
    {
        closeWindowAndContinue();
        listener.onMessage (quitApplication);
    }
}
} // namespace nox
