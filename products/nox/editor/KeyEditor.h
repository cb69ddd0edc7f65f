#pragma once

#include "engine/comm/MessageListener.h"
#include "engine/gui/Zoomer.h"
#include "products/nox/model/KeyEditorState.h"
#include "products/nox/core/NoxTempoState.h"
#include "products/nox/editor/EditorViewportController.h"
#include "products/nox/editor/IKeyEditor.h"
#include "products/nox/editor/KeyEditorContext.h"
#include "products/nox/editor/lanekit/LaneContext.h"
#include "products/nox/editor/MainToolbar.h"
#include "products/nox/editor/RollMultiLaneSvc.h"
#include "products/nox/editor/RulerMsg.h"
#include "products/nox/editor/TracksArea.h"
#include "products/nox/lanes/RollGridTool.h"
#include "products/nox/model/Score.h"
#include "products/nox/tempo/TempoTab.h"
#include "products/nox/tempo/TempoTray.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <optional>

namespace nox
{
class INoxara;
class Transport;

// The working area of the key editor window, everything below its chrome strip: the main
// toolbar, the viewport controller with the ruler and the time scroll bar, one track row per
// staff with its vertical scroll bar, the two zoomers, the tempo tab and the tempo tray. It owns
// the one roll grid tool and the note selection service that every piano roll shares.
//
// Zoom gestures (ruler drag, the time zoomer, Ctrl-wheel over a roll) become the camera's zoom
// and scroll; the extra lane of every track (none, velocity or one automation lane) is switched
// by writing the choice into every staff's metadata, so it comes back when the score does.
class KeyEditor : public IKeyEditor,
                  public comm::MessageListener,
                  private ruler::RulerMsgListener,
                  private juce::ValueTree::Listener,
                  private juce::ScrollBar::Listener
{
public:
    static constexpr float baseZoomX = 0.15625f;
    static constexpr float minZoomRatioX = 0.2f;
    static constexpr float maxZoomRatioX = 10.0f;
    static constexpr float minVerticalZoom = 0.2f;
    static constexpr float maxVerticalZoom = 2.0f;
    static constexpr int tempoTrayBaseHeight = 200;
    static constexpr juce::uint32 backgroundColour = 0xff666666;

    KeyEditor (KeyEditorContext context, Transport& transport, INoxara& noxara);
    ~KeyEditor() override;

    // Reads the lane choice of the first staff's metadata: the velocity lane, or the
    // automation lane whose controller the staff names.
    void restoreUiState();
    void centerContentVertically();
    // Scrolls so that the score's active region starts 15 % of the view from its left edge.
    void scrollToActiveRegion();
    void setTempoCurveLoadingOverlayVisible (bool visible);
    bool isTempoCurveLoadingOverlayVisible() const;

    // The lane switches; each writes every staff's metadata alike.
    void showVelCon() override;
    void hideVelCon();
    // Refuses a lane id no configuration has, and a configuration without a controller.
    void showAuCon (int laneId);
    void hideAuCon();
    void toggleAuCon (int laneId);
    void unselectAllRollNotes();
    void refreshPreferences() override {}
    void setCommandNoteWorkingMode (bool) override {}
    int getRulerLeft() override { return 70; }
    int calcInitialWidth (int proposedWidth) override;

    // Keeps the play line at the same view x; the ratio is clamped to its range.
    void setZoomRatioXWithPlayLineAnchor (float ratio);
    float getZoomRatioX() const { return zoomRatioX; }
    int getTracksScrollOffset() const { return tracksScrollOffset; }

    bool isTempoTrayShown() const { return tempoTray != nullptr && tempoTray->isVisible(); }
    bool isVelocityLaneShown() const { return velocityShown; }
    int getActiveAutomationLaneId() const { return activeAutomationLaneId; }

    viewport::EditorViewportController& getViewportController() { return *viewportController; }
    TracksArea& getTracksArea() { return *tracksArea; }
    RollMultiLaneSvc& getMultiLaneSvc() { return *multiLane; }
    roll::RollGridTool& getRollGridTool() { return *rollGridTool; }
    TempoTray& getTempoTray() { return *tempoTray; }
    TempoTab& getTempoTab() { return tempoTab; }
    MainToolbar& getMainToolbar() { return *mainToolbar; }
    gui::Zoomer& getVerticalZoomer() { return verticalZoomer; }
    gui::Zoomer& getHorizontalZoomer() { return horizontalZoomer; }
    juce::ScrollBar& getVerticalScrollBar() { return vScrollBar; }

    // How often the main tool asked for each adjustment, in the order asked.
    struct Calls
    {
        int restoreUiState = 0, centerContentVertically = 0, scrollToActiveRegion = 0;
        int tempoCurveLoadingOverlayShown = 0;
        juce::StringArray order;
    };
    const Calls& getCalls() const { return calls; }

    void onMessage (juce::String, juce::String) override {}
    void paint (juce::Graphics& g) override;
    void paintOverChildren (juce::Graphics&) override {}
    void resized() override;
    bool keyPressed (const juce::KeyPress&) override { return false; }
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;

private:
    void onMessage (const ruler::RulerMsg& message) override;
    void scrollBarMoved (juce::ScrollBar* scrollBar, double newRangeStart) override;
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child) override;
    void valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int index) override;

    void layOutTracks();
    // A wheel turn over a track lane or its children also comes passed up by the child; the
    // body's mouse-listener registration on the lane delivers it as well.
    bool isPassedUpFromTrackLane (const juce::MouseEvent& e);
    bool isOverRollGrid (const juce::MouseEvent& e);
    void syncTracksAndLayOut();
    void updateTimeScrollLimits();
    int tempoTrayHeight() const;
    bool readTempoTrayShown() const;
    // Writes `showLane` (and, when given, the controller) on every staff, with no undo.
    void writeLaneOnEveryStaff (const juce::String& showLane, std::optional<int> control,
                                const std::function<bool (const juce::ValueTree& metaData)>& which = {});

    KeyEditorContext context;
    Score score;
    INoxara& noxara;
    KeyEditorState keyEditorState;
    LaneContext laneContext;
    NoxTempoState tempoState;
    Transport& transport;

    // Destroyed in reverse: the tray, the tool (after the lanes let go of it), the selection
    // service, the tracks, the viewport controller.
    std::unique_ptr<viewport::EditorViewportController> viewportController;
    std::unique_ptr<TracksArea> tracksArea;
    std::unique_ptr<RollMultiLaneSvc> multiLane;
    std::unique_ptr<roll::RollGridTool> rollGridTool;
    std::unique_ptr<TempoTray> tempoTray;

    juce::ScrollBar vScrollBar { true };
    int tracksScrollOffset = 0;
    float zoomRatioX = 1.0f;
    gui::Zoomer verticalZoomer;
    gui::Zoomer horizontalZoomer;
    std::unique_ptr<MainToolbar> mainToolbar;
    TempoTab tempoTab { tempoState };
    TogglePosition traySizePosition = TogglePosition::middle;

    int activeAutomationLaneId = 0;
    bool velocityShown = false;

    Calls calls;
};
} // namespace nox
