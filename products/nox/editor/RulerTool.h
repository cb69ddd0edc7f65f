#pragma once

#include "products/nox/editor/lanekit/Cursors.h"
#include "products/nox/editor/lanekit/Tool.h"
#include "products/nox/editor/lanekit/ToolCanvas.h"
#include "products/nox/model/Poser.h"

#include <juce_data_structures/juce_data_structures.h>

#include <optional>

namespace nox
{
class HitPointLabelElem;
class INoxara;
} // namespace nox

namespace nox::ruler
{
class Ruler;

// The ruler's mouse tool. The play-from button plays or stops; a drag in the upper stripe asks
// for a horizontal zoom (a RulerMsg); a click in the lower stripe moves the play line to the
// beat under the mouse (Ctrl: the exact tick), with Shift it adds a hit point there; a hit
// point's label opens its form on a click and, once open, is dragged to move the hit point.
class RulerTool final : public Tool, public ToolCanvas::HintsPainter
{
public:
    enum DragMode : int
    {
        none = 0,
        zoomDrag = 1,
        scrub = 2,
        addHitPoint = 3,
    };

    RulerTool (Ruler& ruler, INoxara& noxara);

    void connectToCanvas (ToolCanvas& canvas);

    // `hit` is the ruler's RulerHit for the press.
    void handleMouseDown (const juce::MouseEvent& e, const void* hit) override;
    void handleMouseDrag (const juce::MouseEvent& e) override;
    void handleMouseUp (const juce::MouseEvent& e) override;
    void paintHints (ToolCanvas& canvas, juce::Graphics& g) override;

    // Moves and enters over the ruler: the play-from preview, the labels' hover and the cursor.
    void onMouseMove (const juce::MouseEvent& e);
    void onMouseExit (const juce::MouseEvent& e);
    // The hit pointer while Shift is held over the lower stripe, else the arrow. The mouse is
    // where the event says, or where the desktop last saw it.
    void refreshCursor (std::optional<juce::Point<float>> mouse = std::nullopt);

    // The place under the view x, its position rounded down to the beat of its bar unless
    // `free`; none outside the score.
    std::optional<Poser> gridPoserFromViewX (float x, bool free) const;

    int getDragMode() const { return dragMode; }
    cursors::Type getCursorType() const { return cursorType; }
    // The label pressed and not yet released; none when its hit point has gone meanwhile.
    HitPointLabelElem* findPressedLabel();

private:
    void releaseLabel (HitPointLabelElem& label);

    Ruler& ruler;
    INoxara& noxara;
    int dragMode = none;
    // The pressed label is held by its hit point, not by the label itself: every reply to a
    // hit-point or tempo request rebuilds all labels, and one may arrive during the drag.
    std::optional<juce::ValueTree> pressedHitPoint;
    // The pressed label was open with its form gone (a click outside the form took it away):
    // a click without a drag shows the form again.
    bool formToShowAgain = false;
    float zoomAnchorDocX = 0.0f;
    float zoomAnchorViewX = 0.0f;
    float zoomAtPress = 0.0f;
    cursors::Type cursorType = cursors::normal;
};
} // namespace nox::ruler
