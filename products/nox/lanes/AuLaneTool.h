#pragma once

#include "products/nox/core/actions/EditCurve.h"
#include "products/nox/core/actions/EraseCurve.h"
#include "products/nox/editor/lanekit/Tool.h"
#include "products/nox/editor/lanekit/ToolCanvas.h"
#include "products/nox/model/SnapSettings.h"

#include <optional>
#include <utility>
#include <vector>

namespace nox
{
class INoxara;
}

namespace nox::au
{
class AuLane;

// The mouse tool of one automation lane. The left button draws ramp nodes on a sixteenth
// grid of its own (Shift: jump nodes at the exact tick), the right button or Ctrl erases the
// swept range, and the value tag opens the node panel. The local curve changes at once; every
// gesture ends in one request: "editCurve" for drawn or panel-edited nodes, "eraseCurve" for
// an erased range (also when nothing was erased).
class AuLaneTool : public Tool, public ToolCanvas::HintsPainter
{
public:
    AuLaneTool (AuLane& lane, INoxara& noxara);

    void connectToCanvas (ToolCanvas& canvas);

    void handleMouseDown (const juce::MouseEvent& e, const void* hit) override;
    void handleMouseDrag (const juce::MouseEvent& e) override;
    void handleMouseUp (const juce::MouseEvent& e) override;
    void paintHints (ToolCanvas& canvas, juce::Graphics& g) override;

    void onCanvasMouseDown (const juce::MouseEvent& e);
    void onCanvasMouseUp (const juce::MouseEvent& e);
    // Moves and enters over the lane: the nearest node's tag, its hover and the cursor.
    void onMouseMove (const juce::MouseEvent& e);

    void insertOrUpdate (const juce::MouseEvent& e);
    void erase (const juce::MouseEvent& e);
    void commitErase();
    // The erase zone's first and last pixel columns as drawn; none while the zone is clear.
    std::optional<std::pair<int, int>> eraseZoneColumns() const;
    // Where one mark of the eraser's trail is drawn.
    static juce::Rectangle<float> trailMarkArea (juce::Point<int> point);
    void sendEditCurveMessage();

    void onNodePanelPreSubmit();
    void onNodePanelSubmit();

    int getMode() const { return mode; }
    bool isErasing() const { return erasing; }
    bool hasPendingEdit() const { return editCurve.has_value(); }
    const std::vector<juce::Point<int>>& getEraserTrail() const { return eraserTrail; }

private:
    bool startsErasing (const juce::MouseEvent& e) const;
    void startEditFromPanel();
    void updateCursor();

    AuLane& lane;
    INoxara& noxara;
    int mode = 0;
    bool erasing = false;
    Poser lastPoser;
    std::optional<actions::EditCurve> editCurve;
    actions::EraseCurve eraseCurve;
    std::vector<juce::Point<int>> eraserTrail;
    SnapSettings snapSettings;
};
} // namespace nox::au
