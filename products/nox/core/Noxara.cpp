/*
 * Ties the main tool's parts together: it loads state and preferences while constructing, shares
 * them with the contexts and managers, and writes both back on destruction. Transport requests go
 * through the transport manager or out as a plain action. The configuration window reports back
 * through onMessage(), which closes it or has an open key editor refresh its preferences. While
 * that window is up, the key editor gives up its always-on-top place and gets it back on closing.
 */
#include "products/nox/core/Noxara.h"

#include "engine/PlgFileContents.h"
#include "engine/gfx/DeleteLater.h"

#include <EmbeddedScripts.h>

namespace nox
{
ProductRegistrar<Noxara> Noxara::registrar_ { ProductRegistrar<Noxara>::defaultFactory };

// Members initialise in the order the class declares them, whatever the order here, so score,
// state, trackStyles and transport must be declared before the members built from them.
Noxara::Noxara()
    : score (std::make_unique<Score> (juce::ValueTree (Score::SCORE))),
      selection (*score),
      auMod (*this),
      state ([this]
      {
          auto read = std::make_unique<NoxState> (juce::ValueTree (NoxState::NOX_STATE));
          attemptRetrieveStateFile (read->tree, NoxState::fileName);
          return read;
      }()),
      preferences ([this]
      {
          // Spelled out in full: inside the class, "preferences" also names the member.
          nox::preferences::NoxPreferences read { juce::ValueTree (nox::preferences::NoxPreferences::NOX_PREFERENCES) };
          read.loadFromFile (*this);
          return read;
      }()),
      arrangementContext (*score, state->getOrCreateArrangementState(), trackStyles),
      keyEditorContext (*score, trackStyles),
      transportMgr (std::make_unique<TransportMgr> (*this, transport, *this)),
      playHeadSync (*score, transport),
      wizardManager (*state, *this, *this)
{
}

Noxara::~Noxara()
{
    storeStateFile (state->tree, NoxState::fileName);
    preferences.saveToFile (*this);
}

juce::String Noxara::getPlgFileContents()
{
    return PlgFileContents { embedded::scripts::NOX_Noxara_plg, embedded::scripts::NOX_Noxara_plgSize }.get();
}

void Noxara::savePreferences()
{
    preferences.saveToFile (*this);
}

void Noxara::closeAllWindows()
{
}

void Noxara::sendWsTransport (actions::Transport::Cmd command)
{
    if (transportMgr == nullptr)
        return;

    switch (command)
    {
        case actions::Transport::Cmd::Stop:
            transportMgr->sendStop();
            break;
        case actions::Transport::Cmd::Play:
            transportMgr->sendPlay();
            break;
        // The remaining commands go out as a Transport action, yet still need a transport manager
        // to exist because of the check above.
        default:
        {
            actions::Transport request;
            request.buildAndSetArg (command);
            sendAction (request, false);
            break;
        }
    }
}

void Noxara::sendWsPlayFrom (Poser position)
{
    if (transportMgr != nullptr)
        transportMgr->sendPlayFrom (position);
}

void Noxara::requestPlaybackLinePositionUpdate()
{
    if (transportMgr != nullptr)
        transportMgr->requestPlaybackLinePositionUpdate();
}

void Noxara::toFront()
{
    if (keyEditorWin != nullptr)
        keyEditorWin->toFront (true);
}

void Noxara::requestTempoCurveAfterTrayOpened()
{
}

void Noxara::sendUndo()
{
}

void Noxara::sendRedo()
{
}

bool Noxara::isVst()
{
    return getShellKind() == KitShellKind::plugin;
}

void Noxara::onAppMsg (const legacy::AppMsg& message)
{
    if (message.kind == legacy::AppMsg::openConfiguration)
        showConfigWin();
    else if (message.kind == legacy::AppMsg::closeConfiguration)
        dropConfigWin();
}

void Noxara::onMessage (ConfigWin::MessageType message)
{
    if (message == ConfigWin::closeWindow)
        dropConfigWin();
    else if (message == ConfigWin::preferencesSaved && keyEditorWin != nullptr)
        keyEditorWin->getHub().refreshPreferences();
}

void Noxara::onMessage (WizardManager::MessageType message)
{
    if (message == WizardManager::quitApplication)
        requestApplicationQuit();
}

void Noxara::dropConfigWin()
{
    // Handed over for later deletion because the closeWindow message that leads here comes from
    // the window itself, whose code may still be running.
    gfx::deleteLater (std::move (configWin));
    if (keyEditorWin != nullptr)
        keyEditorWin->setAlwaysOnTop (true);
}

void Noxara::showConfigWin()
{
    // Built before the old window is given up, so a constructor that throws leaves the current one
    // in place.
    auto fresh = std::make_unique<ConfigWin> (*this, *this);
    gfx::deleteLater (std::move (configWin));
    configWin = std::move (fresh);

    configWin->centreWithSize (ConfigWin::width, ConfigWin::getDefaultHeight());
    // An always-on-top key editor could otherwise cover the configuration window; dropConfigWin()
    // restores the setting.
    if (keyEditorWin != nullptr)
        keyEditorWin->setAlwaysOnTop (false);
    configWin->addListener (this);
    configWin->setVisible (true);
}

void Noxara::showWelcomeThen (std::function<void()> continuation)
{
    const auto& tree = state->tree;
    // A missing flag counts as not finished, so a first run shows the wizard.
    if (tree.hasProperty (NoxState::welcomeWizardFinished) && (bool) tree[NoxState::welcomeWizardFinished])
    {
        // An empty std::function throws when called, so the check lets callers pass no
        // continuation.
        if (continuation)
            continuation();
        return;
    }
    wizardManager.showWizardWin (WizardWin::Mode::welcome, std::move (continuation));
}
} // namespace nox
