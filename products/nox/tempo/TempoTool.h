#pragma once

#include "products/nox/editor/lanekit/Cursors.h"
#include "products/nox/editor/lanekit/Tool.h"
#include "products/nox/editor/lanekit/ToolCanvas.h"
#include "products/nox/tempo/EditTempoCurve.h"
#include "products/nox/tempo/EraseTempoCurve.h"
#include "products/nox/tempo/RestoreMark.h"
#include "products/nox/tempo/TempoToolMode.h"

#include <memory>

namespace nox
{
class INoxara;
class NoxTempoState;
class TempoLane;
class TempoMarkElem;

// Turns the tempo lane's gestures into edits of the tempo curve. A left-button drag draws
// nodes along the mouse path, a drag with the right button or Ctrl erases the drawn nodes
// under the dragged stretch, and a press on a tempo mark's box restores that mark. The local
// curve changes during the gesture; the one request of a gesture is sent at the release (a
// restore at the press). The tool shows the cursor of the gesture it would make and paints
// the erase zone while an erase runs.
class TempoTool : public Tool, public ToolCanvas::HintsPainter, private juce::ValueTree::Listener
{
public:
    TempoTool (TempoLane& lane, INoxara& noxara);
    ~TempoTool() override;

    void setActiveTool (TempoToolMode mode);
    TempoToolMode getActiveTool() const { return mode; }

    // Becomes the canvas's hints painter and sets its cursor.
    void connectToCanvas (ToolCanvas& canvas);
    void refreshCursor();
    // The cursor last given to the canvas (pencil before any canvas).
    cursors::Type getCursorType() const { return cursorType; }

    void handleMouseDown (const juce::MouseEvent& e, const void* hit) override;
    void handleMouseDrag (const juce::MouseEvent& e) override;
    void handleMouseUp (const juce::MouseEvent& e) override;

    void onMarkMouseDown (TempoMarkElem* mark, const juce::MouseEvent& e);
    void onCanvasMouseDown (const juce::MouseEvent& e);
    void onCanvasMouseDrag (const juce::MouseEvent& e);
    void onCanvasMouseUp (const juce::MouseEvent& e);
    void commitErase();

    void paintHints (ToolCanvas& canvas, juce::Graphics& g) override;

    // The tempo drawn at a view height: the lane's value stepped by the size lever (1 bpm at
    // the top, 0.5 bpm in the middle, unstepped at the bottom), halves away from zero.
    float drawnValue (int viewY) const;

    bool isTemporaryErase() const { return temporaryErase; }
    const actions::EditTempoCurve& getEditRequest() const { return *editRequest; }
    const actions::EraseTempoCurve& getEraseRequest() const { return eraseRequest; }

    static constexpr juce::uint32 eraseZoneArgb = 0x33000000;

private:
    static bool isRightButtonOrCtrl (const juce::MouseEvent& e);
    void beginDraw (const juce::MouseEvent& e);
    void startErase (const juce::MouseEvent& e);
    void eraseTo (const juce::MouseEvent& e);
    void commitDraw();

    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& key) override;

    TempoLane& lane;
    INoxara& noxara;
    NoxTempoState& tempoState;
    TempoToolMode mode = TempoToolMode::draw;
    bool temporaryErase = false;
    std::unique_ptr<actions::EditTempoCurve> editRequest;
    actions::EraseTempoCurve eraseRequest;
    actions::RestoreMark restoreRequest;
    cursors::Type cursorType = cursors::pencil;
    juce::ValueTree stateTree;
};
} // namespace nox
