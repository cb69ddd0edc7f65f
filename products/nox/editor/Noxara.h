#pragma once

#include "engine/product/ProductRegistrar.h"
#include "products/nox/editor/ConfigWin.h"
#include "products/nox/core/INoxara.h"
#include "products/nox/core/NoxPreferences.h"
#include "products/nox/core/NoxState.h"
#include "products/nox/core/TrackStyleSvc.h"
#include "products/nox/core/TransportMgr.h"
#include "products/nox/core/VstPlayHeadTransportSync.h"
#include "products/nox/core/WizardManager.h"
#include "products/nox/core/actions/Redo.h"
#include "products/nox/core/actions/RequestTempoCurve.h"
#include "products/nox/core/actions/RetrieveScore.h"
#include "products/nox/core/actions/Undo.h"
#include "products/nox/editor/ArrangementContext.h"
#include "products/nox/editor/KeyEditorContext.h"
#include "products/nox/editor/KeyEditorWin.h"
#include "products/nox/lanes/AuMod.h"
#include "products/nox/model/Score.h"
#include "products/nox/model/SelectionSvc.h"
#include "products/nox/model/Transport.h"

#include <functional>
#include <memory>

namespace nox
{
// The MIDI key editor: piano roll per staff, velocity, controller and pitch-bend lanes,
// a drawn tempo curve, hit points and transport. It owns the tool's model, its services and
// its windows, and is the one object its editors ask for them.
//
// Members are declared so that destruction runs from the requests back to the score: every
// object goes before the objects it refers to.
class Noxara : public Product,
               public ConfigWin::Listener,
               public WizardManager::Listener,
               public INoxara
{
public:
    static constexpr const char* productCode = "NOX";

    // Reads "nox-state.xml" and "nox-preferences.xml"; a missing or unreadable file leaves an
    // empty tree. While no preferences file exists, the automation tabs of older releases are
    // imported and the file is written at once.
    Noxara();
    // Writes "nox-state.xml", then "nox-preferences.xml".
    ~Noxara() override;

    juce::String getCode() const override { return productCode; }
    juce::String getInternalName() const override { return "Noxara"; }
    juce::String getDisplayName() const override { return "Noxara"; }
    juce::String getPlgFileContents() override;
    // The host's menu pick: the first one re-reads the automation preferences and passes the
    // welcome gate; every pick then opens the key editor over the host's selection, or closes
    // it when it is open.
    void onOpenInterface (bool firstTime, juce::String payload) override;

    comm::Comm* getComm() override { return Product::getComm(); }
    void continueStartup() override {}
    Score& getScore() override { return *score; }
    SelectionSvc& getSelectionSvc() override { return selection; }
    Transport& getTransport() override { return transport; }
    TransportMgr* getTransportMgr() override { return transportMgr.get(); }
    preferences::NoxPreferences& getPreferences() override { return preferences; }
    void savePreferences() override;
    au::AuMod& getAuMod() override { return auMod; }
    void closeAllWindows() override;

    NoxState getNoxState() override { return *state; }
    // Play and Stop go through the transport manager; any other command goes out as it is,
    // without a reply callback and without touching play-line polling.
    void sendWsTransport (actions::Transport::Cmd command) override;
    void sendWsPlayFrom (Poser position) override;
    void requestPlaybackLinePositionUpdate() override;
    void toFront() override;
    IProductActionSender& getProductActionSender() override { return *this; }
    bool isTempoCurveLoadPending() override { return tempoCurveLoadPending; }
    void requestTempoCurveAfterTrayOpened() override;
    void sendUndo() override;
    void sendRedo() override;
    bool isVst() override;

    // Kind 0 closes the key editor, 1 opens the configuration window, 2 closes it; others are
    // ignored.
    void onAppMsg (const legacy::AppMsg& message) override;
    // 0: the configuration window goes; 1: the open key editor re-reads the preferences.
    void onMessage (ConfigWin::MessageType message) override;
    // 0: the application is asked to quit.
    void onMessage (WizardManager::MessageType message) override;

    // Opens the configuration window centred at its default size, replacing one that is open.
    void showConfigWin();
    // Until the welcome was confirmed once, the welcome window shows and the continuation
    // waits for its answer; afterwards the continuation runs at once.
    void ifShouldShowWelcomeWizard (std::function<void()> then);

    // Fetches the score, then shows the key editor over it.
    void retrieveAndOpenKeyEditor();
    // Asks the host for the selected staves (with the tempo curve while the tray is shown);
    // the continuation runs once the reply was applied, whatever it was.
    void retrieveScore (std::function<void()> then);
    // Applies a reply of the score data's shape; any other reply changes nothing.
    void retrieveScoreHandleReply (juce::var reply, bool includeTempoCurve, std::function<void()> then);
    // Creates and places the key editor window (at the mouse, or where the score's metadata
    // says it was), or brings the open one forward.
    void showKeyEditorWin();
    // Keeps the window's placement in the score's metadata, sends the metadata of the score
    // and of every staff to the host (when the model holds a score fetched in this run),
    // writes "nox-state.xml" and destroys the window. Nothing when no window is open.
    void closeKeyEditorWin();
    // The TEMPO_STATE's "show" reads "showTempo".
    bool isTempoTrayVisible();
    void sendUndoHandleReply (juce::var reply);
    void sendRedoHandleReply (juce::var reply);
    void storeScoreMetadata();
    void storeAllStavesMetaData();
    // Whether the model holds a score that a retrieval of this run filled.
    bool hasRetrievedScore() const { return scoreRetrieved; }

    ConfigWin* getConfigWin() const { return configWin.get(); }
    KeyEditorWin* getKeyEditorWin() const { return keyEditorWin.get(); }
    WizardManager& getWizardManager() { return wizardManager; }
    // What each new key editor window gets a copy of.
    const KeyEditorContext& getKeyEditorContext() const { return keyEditorContext; }
    const ArrangementContext& getArrangementContext() const { return arrangementContext; }

    static ProductRegistrar<Noxara> registrar_;

private:
    // Closes the configuration window once the click that asked for it is over.
    void dropConfigWin();
    // Saves as closeKeyEditorWin does and hands the window back instead of destroying it.
    std::unique_ptr<KeyEditorWin> saveAndTakeKeyEditorWin();
    // Undo and redo differ only in their request, reset by the caller.
    void sendHistoryStep (actions::Undo& request, void (Noxara::*handler) (juce::var));
    void applyHistoryReply (const juce::var& reply);
    // A reply callback that calls the handler only while this tool exists.
    std::function<void (juce::var)> whileAlive (std::function<void (Noxara&, juce::var)> handler);

    std::unique_ptr<Score> score;
    SelectionSvc selection;
    TrackStyleSvc trackStyles;
    au::AuMod auMod;
    std::unique_ptr<NoxState> state;
    preferences::NoxPreferences preferences;
    std::unique_ptr<KeyEditorWin> keyEditorWin;
    ArrangementContext arrangementContext;
    KeyEditorContext keyEditorContext;
    Transport transport;
    std::unique_ptr<TransportMgr> transportMgr;
    VstPlayHeadTransportSync playHeadSync;
    std::unique_ptr<ConfigWin> configWin;
    WizardManager wizardManager;
    actions::RetrieveScore retrieveRequest;
    actions::RequestTempoCurve tempoRequest;
    actions::Undo undoRequest;
    actions::Redo redoRequest;
    bool tempoCurveLoadPending = false;
    bool scoreRetrieved = false;
    // Ends when the destructor starts; reply callbacks hold a weak reference to it.
    std::shared_ptr<Noxara*> alive;
};
} // namespace nox
