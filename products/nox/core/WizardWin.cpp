/*
 * Hosts the welcome page and forwards its choice; the window does not close itself but leaves that
 * to the listener.
 */
#include "products/nox/core/WizardWin.h"

#include "engine/state/AppVersion.h"

namespace nox
{
juce::String WizardWin::getTitle()
{
    return appInfo::getAppNameWithVersion() + " | Welcome!";
}

WizardWin::WizardWin (juce::ValueTree state, Listener& l, INoxara& n)
    : juce::DocumentWindow (getTitle(), juce::Colour (backgroundColour), juce::DocumentWindow::closeButton, true),
      welcomePage (state, *this, n),
      listener (l),
      noxara (n),
      noxState (std::move (state))
{
    setMode (Mode::welcome);
    setUsingNativeTitleBar (true);
}

WizardWin::~WizardWin()
{
    // The page is a member, destroyed before the base window, so it is detached while both still
    // exist.
    clearContentComponent();
}

void WizardWin::setMode (Mode m)
{
    mode = m;
    setName (getTitle());
    // Non-owned, as the window must not delete a member.
    setContentNonOwned (&welcomePage, false);
}

void WizardWin::closeButtonPressed()
{
    listener.onMessage (WizardPage::continueWizard);
}

void WizardWin::onMessage (WizardPage::MessageType message)
{
    if (message == WizardPage::continueWizard || message == WizardPage::closeApplication)
        listener.onMessage (message);
}
} // namespace nox
