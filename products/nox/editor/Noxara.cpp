/*
 * Runs the life of the key editor tool: a menu pick fetches the score from the host, the reply is
 * loaded into the shared score model, and the editor window opens over it. Closing goes the other
 * way, saving the window's placement and sending metadata back. Requests are answered later
 * through callbacks, which hold a weak reference so that a late reply finds either a living tool
 * or nothing. Two flags carry state between these paths: whether a fetch has filled the model, and
 * whether the tempo curve is still to be loaded.
 */
#include "products/nox/editor/Noxara.h"

#include "engine/state/PlgFileContents.h"
#include "engine/gfx/DeleteLater.h"
#include "engine/gfx/Dialogs.h"
#include "products/nox/codecs/ScoreLoader.h"
#include "products/nox/codecs/TempoCurveLoader.h"
#include "products/nox/core/actions/StoreAllStavesMetaData.h"
#include "products/nox/core/actions/StoreScoreMetadata.h"
#include "products/nox/model/Region.h"

#include <EmbeddedScripts.h>

namespace nox
{
ProductRegistrar<Noxara> Noxara::registrar_ { ProductRegistrar<Noxara>::defaultFactory };

Noxara::Noxara()
    : score (std::make_unique<Score> (juce::ValueTree (Score::SCORE))),
      selection (*score),
      auMod (*this),
      state ([this]
      {
          // The state is filled ahead of arrangementContext, whose initialiser dereferences it;
          // that order comes from the member declarations, not from this list.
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
      wizardManager (*state, *this, *this),
      alive (std::make_shared<Noxara*> (this))
{
}

Noxara::~Noxara()
{
    // Replies still under way are cut off first, so none can reach the model while the steps below
    // close and save.
    alive.reset();
    closeKeyEditorWin();
    // Needed although closing a window writes the same file: with no window open,
    // closeKeyEditorWin returns before it stores anything.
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
    closeKeyEditorWin();
}

std::function<void (juce::var)> Noxara::whileAlive (std::function<void (Noxara&, juce::var)> handler)
{
    // The weak pointer refers to a small shared holder of the tool's address, not to the tool, so
    // a waiting callback does not prolong its life; once the holder is gone the reply is dropped.
    return [target = std::weak_ptr (alive), handler = std::move (handler)] (juce::var reply)
    {
        if (const auto self = target.lock())
            handler (**self, std::move (reply));
    };
}

void Noxara::onOpenInterface (bool firstTime, juce::String)
{
    // The open-or-close choice is made when this runs, which after the welcome window may be well
    // after the pick.
    auto toggle = [this]
    {
        if (keyEditorWin != nullptr)
            closeKeyEditorWin();
        else
            retrieveAndOpenKeyEditor();
    };

    if (! firstTime)
    {
        toggle();
        return;
    }

    auMod.loadPref();
    ifShouldShowWelcomeWizard (toggle);
}

void Noxara::retrieveAndOpenKeyEditor()
{
    // A refused reply still runs this continuation, so the window then opens over the model as it
    // stands; a failed request runs only the alert and opens nothing.
    retrieveScore ([this]
    {
        showKeyEditorWin();
        if (keyEditorWin == nullptr)
            return;

        auto& editor = keyEditorWin->getKeyEditor();
        editor.centerContentVertically();
        editor.scrollToActiveRegion();
        // Last, so that a view it restores takes precedence over the centring and scrolling just
        // done.
        editor.restoreUiState();
    });
}

bool Noxara::isTempoTrayVisible()
{
    if (state == nullptr)
        return false;

    auto tempoState = state->getOrCreateTempoState();
    return NoxTempoState::Show_fromString (tempoState.tree[NoxTempoState::show].toString())
           == NoxTempoState::Show::showTempo;
}

void Noxara::retrieveScore (std::function<void()> then)
{
    // Read once and carried into the reply handler: if the user opens the tray while the request
    // is out, the reply still lacks the curve and must be marked so.
    const auto includeTempoCurve = isTempoTrayVisible();
    retrieveRequest = actions::RetrieveScore();
    retrieveRequest.buildAndSetArg (includeTempoCurve);
    retrieveRequest.setOnResponse (whileAlive ([includeTempoCurve, then = std::move (then)] (Noxara& self, juce::var reply)
    {
        self.retrieveScoreHandleReply (std::move (reply), includeTempoCurve, then);
    }));
    // No score can come (the host went away, the script stopped): the user hears why nothing opens.
    retrieveRequest.setOnFailure ([target = std::weak_ptr (alive)] {
        if (target.lock() != nullptr)
            gfx::alert (WebSocketAction::failedReplyMessage, nullptr);
    });
    sendAction (retrieveRequest, false);
}

void Noxara::retrieveScoreHandleReply (juce::var reply, bool includeTempoCurve, std::function<void()> then)
{
    // Only score data is applied: the script answers false when there is no score or no
    // selection (it has told the user), and loading anything else would clear the model and,
    // at close, overwrite the score's stored view with defaults.
    if (score::io::ScoreLoader::isScoreData (reply))
    {
        // Tray hidden at the request means no curve was asked for, so the flag becomes true and
        // the curve is still to be fetched; with the tray shown it becomes false.
        tempoCurveLoadPending = ! includeTempoCurve;
        requestPlaybackLinePositionUpdate();
        score::io::ScoreLoader (*score, getTransport()).load (reply, score::io::DecodeMode::full);
        // Nothing sets this back, so one accepted reply lets each later close send metadata to the
        // host.
        scoreRetrieved = true;

        // Read after the load, so that the region is the new score's; its start becomes the
        // play-from position.
        const auto region = Region::fromString (score->tree[Score::activeRegion].toString());
        transport.setPlayFromPoser (region.start);
    }

    if (then)
        then();
}

void Noxara::showKeyEditorWin()
{
    if (keyEditorWin != nullptr)
    {
        keyEditorWin->setVisible (true);
        keyEditorWin->toFront (true);
        if (isTempoTrayVisible())
            requestTempoCurveAfterTrayOpened();
        transportMgr->resumePlayLinePollingIfPlaying();
        return;
    }

    keyEditorWin = std::make_unique<KeyEditorWin> (*this, keyEditorContext);
    keyEditorWin->addToDesktop();
    keyEditorWin->setWantsKeyboardFocus (true);
    keyEditorWin->addListener (this);

    const auto windowState = score->getOrCreateScoreMetaData().getOrCreateKeyEditorState()
                                 .tree[KeyEditorState::windowState].toString();
    if (windowState.isEmpty())
    {
        keyEditorWin->setFullScreen (false);
        // At the mouse, but whole on the screen that holds it: near the screen's right or
        // bottom edge the window's own buttons would be out of reach.
        const auto mouse = juce::Desktop::getMousePosition();
        // With a user area from 0 to 1920 and the mouse at x 1800, the right edge would lie at
        // 2400, so the window moves left to 1320. An area smaller than 600 by 400 shrinks it, and
        // with no display found it stays at the mouse.
        juce::Rectangle<int> bounds (mouse.x, mouse.y, 600, 400);
        if (const auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForPoint (mouse))
            bounds = bounds.constrainedWithin (display->userArea);
        keyEditorWin->setBounds (bounds);
    }
    else
    {
        keyEditorWin->setVisible (true);
        keyEditorWin->restoreWindowStateFromString (windowState);
    }

    keyEditorWin->setAlwaysOnTop (true);
    keyEditorWin->setVisible (true);
    keyEditorWin->getKeyEditor().restoreUiState();

    if (isTempoTrayVisible())
        requestTempoCurveAfterTrayOpened();
    transportMgr->resumePlayLinePollingIfPlaying();
}

void Noxara::closeKeyEditorWin()
{
    // Destroys the window on the spot, so it must not be called from one of the window's own
    // handlers; onAppMsg defers the deletion instead.
    saveAndTakeKeyEditorWin().reset();
}

std::unique_ptr<KeyEditorWin> Noxara::saveAndTakeKeyEditorWin()
{
    if (keyEditorWin == nullptr)
        return {};

    transportMgr->stopPlayLinePolling();
    auto editorState = score->getOrCreateScoreMetaData().getOrCreateKeyEditorState();
    // Must come before the metadata is sent below, so that the placement goes with it. The null
    // undo manager keeps the change out of undo.
    editorState.tree.setProperty (KeyEditorState::windowState, keyEditorWin->getWindowStateAsString(), nullptr);

    // A model that no retrieval of this run filled belongs to no score: storing it would
    // write an empty view into whichever score the host works on.
    if (scoreRetrieved)
    {
        storeScoreMetadata();
        storeAllStavesMetaData();
    }
    storeStateFile (state->tree, NoxState::fileName);
    // The move leaves the member null, so the rest of the tool sees no open window even while the
    // caller still holds it for later deletion.
    return std::move (keyEditorWin);
}

void Noxara::storeScoreMetadata()
{
    actions::StoreScoreMetadata request;
    request.buildAndSetArg (*score);
    sendAction (request, false);
}

void Noxara::storeAllStavesMetaData()
{
    actions::StoreAllStavesMetaData request;
    request.buildAndSetArg (*score);
    sendAction (request, false);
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
    // The window is looked up on each call, since it may have closed or been replaced between
    // request and reply.
    auto setOverlay = [] (Noxara& self, bool visible)
    {
        if (self.keyEditorWin != nullptr)
            self.keyEditorWin->getKeyEditor().setTempoCurveLoadingOverlayVisible (visible);
    };

    setOverlay (*this, true);
    tempoRequest = actions::RequestTempoCurve();
    tempoRequest.setOnResponse (whileAlive ([setOverlay] (Noxara& self, juce::var reply)
    {
        if (const auto curve = reply.getProperty ("tempoCurve", {}); reply.isObject() && curve.isObject())
        {
            // Emptied only after a curve object has arrived: a reply without one leaves the
            // present curve alone. The pending flag clears only when loading succeeds.
            self.score->getOrCreateTempoCurve().clear();
            if (score::io::TempoCurveLoader::loadCurveObject (curve, *self.score))
                self.tempoCurveLoadPending = false;
        }
        setOverlay (self, false);
    }));
    // The overlay never waits for an answer that can no longer come.
    tempoRequest.setOnFailure ([setOverlay, target = std::weak_ptr (alive)] {
        if (const auto self = target.lock())
        {
            setOverlay (**self, false);
            gfx::alert (WebSocketAction::failedReplyMessage, (*self)->keyEditorWin.get());
        }
    });
    sendAction (tempoRequest, false);
}

void Noxara::sendUndo()
{
    undoRequest = actions::Undo();
    sendHistoryStep (undoRequest, &Noxara::sendUndoHandleReply);
}

void Noxara::sendRedo()
{
    // Assigned here rather than in sendHistoryStep, which sees the request only as an Undo
    // reference and could not reset it as a Redo.
    redoRequest = actions::Redo();
    sendHistoryStep (redoRequest, &Noxara::sendRedoHandleReply);
}

void Noxara::sendHistoryStep (actions::Undo& request, void (Noxara::*handler) (juce::var))
{
    request.buildAndSetArg (*score, isTempoTrayVisible());
    request.setOnResponse (whileAlive ([handler] (Noxara& self, juce::var reply) { (self.*handler) (std::move (reply)); }));
    sendAction (request, false);
}

void Noxara::sendUndoHandleReply (juce::var reply)
{
    applyHistoryReply (reply);
}

void Noxara::sendRedoHandleReply (juce::var reply)
{
    applyHistoryReply (reply);
}

void Noxara::applyHistoryReply (const juce::var& reply)
{
    // False (no score, or another score active) and anything else without the score data's
    // shape change nothing, not even the pending flag.
    if (! score::io::ScoreLoader::isScoreData (reply))
        return;

    requestPlaybackLinePositionUpdate();
    // Refresh mode here, where a fetch uses full; scoreRetrieved and the play-from position are
    // not set on this path.
    score::io::ScoreLoader (*score, getTransport()).load (reply, score::io::DecodeMode::refresh);
    tempoCurveLoadPending = false;
}

bool Noxara::isVst()
{
    return getShellKind() == KitShellKind::plugin;
}

void Noxara::onAppMsg (const legacy::AppMsg& message)
{
    // The window's own close button sent this: it and its button are still in the click.
    if (message.kind == legacy::AppMsg::closeKeyEditor)
        gfx::deleteLater (saveAndTakeKeyEditorWin());
    else if (message.kind == legacy::AppMsg::openConfiguration)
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
    // configWin is null from here on, though the window itself lives until the running click has
    // ended. The editor is raised again whether or not a configuration window was open.
    gfx::deleteLater (std::move (configWin));
    if (keyEditorWin != nullptr)
        keyEditorWin->setKeptOnTop (true);
}

void Noxara::showConfigWin()
{
    // Lowered first: lowering may give the editor a new desktop window, and without a window
    // manager a window made later lies above those made before it.
    if (keyEditorWin != nullptr)
        keyEditorWin->setKeptOnTop (false);

    // The replacement is built first, so if its construction throws, configWin still holds the
    // open window.
    auto fresh = std::make_unique<ConfigWin> (*this, *this);
    gfx::deleteLater (std::move (configWin));
    configWin = std::move (fresh);

    configWin->centreWithSize (ConfigWin::width, ConfigWin::getDefaultHeight());
    configWin->addListener (this);
    configWin->setVisible (true);
}

void Noxara::ifShouldShowWelcomeWizard (std::function<void()> continuation)
{
    const auto& tree = state->tree;
    // A missing property counts as not finished, so an empty state tree leads to the welcome
    // window.
    if (tree.hasProperty (NoxState::welcomeWizardFinished) && (bool) tree[NoxState::welcomeWizardFinished])
    {
        if (continuation)
            continuation();
        return;
    }
    wizardManager.showWizardWin (WizardWin::Mode::welcome, std::move (continuation));
}
} // namespace nox
