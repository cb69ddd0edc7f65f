#pragma once

#include "products/nox/core/NoxTempoState.h"
#include "products/nox/editor/IKeyEditor.h"
#include "products/nox/editor/KeyEditorContext.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace nox
{
class INoxara;
class Transport;

// The working area of the key editor window. For now it keeps the lane choice read from the
// score, follows the tempo tray's show switch and asks the main tool for the tempo curve when
// the tray opens; the rolls, ruler and lanes are added on top of this.
class KeyEditor : public IKeyEditor, private juce::ValueTree::Listener
{
public:
    KeyEditor (KeyEditorContext context, Transport& transport, INoxara& noxara);
    ~KeyEditor() override;

    // Reads the lane choice of the first staff's metadata: the velocity lane, or the
    // automation lane whose controller the staff names.
    void restoreUiState();
    void centerContentVertically();
    void scrollToActiveRegion();
    // Covers the tempo tray while its curve is being fetched; until the tray is drawn only
    // the switch is kept.
    void setTempoCurveLoadingOverlayVisible (bool visible);
    bool isTempoCurveLoadingOverlayVisible() const { return tempoCurveLoadingOverlayVisible; }

    // The lane switches the hub asks for; for now they only keep the record.
    void showVelCon() override;
    void hideVelCon();
    void toggleAuCon (int laneId);
    void unselectAllRollNotes();
    void refreshPreferences() override {}
    void setCommandNoteWorkingMode (bool) override {}
    int getRulerLeft() override { return 70; }
    int calcInitialWidth (int proposedWidth) override { return proposedWidth; }

    bool isTempoTrayShown() const { return tempoTrayShown; }
    bool isVelocityLaneShown() const { return velocityShown; }
    int getActiveAutomationLaneId() const { return activeAutomationLaneId; }

    // How often the main tool asked for each adjustment, for tests until the views exist.
    struct Calls
    {
        int restoreUiState = 0, centerContentVertically = 0, scrollToActiveRegion = 0;
        int tempoCurveLoadingOverlayShown = 0;
        // The adjustments' names in the order they were asked for.
        juce::StringArray order;
    };
    const Calls& getCalls() const { return calls; }

private:
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    bool readTempoTrayShown() const;

    KeyEditorContext context;
    INoxara& noxara;
    NoxTempoState tempoState;
    Transport& transport;

    bool tempoTrayShown = false;
    int activeAutomationLaneId = 0;
    bool velocityShown = false;
    bool tempoCurveLoadingOverlayVisible = false;
    Calls calls;
};
} // namespace nox
