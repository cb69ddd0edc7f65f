/*
 * Routes each mouse gesture on the tempo lane to one of three requests: drawing nodes, erasing a
 * zone or restoring a mark. A press opens the request, drags add places to it and the release
 * commits it, while a press on a mark does all of this at once. Whether the draw or erase request
 * is open is what links press, drag and release, and the erase is checked first. The cursor
 * follows the mode, temporaryErase and the state tree's chompMode.
 */
#include "products/nox/tempo/TempoTool.h"

#include "products/nox/core/INoxara.h"
#include "products/nox/core/ReplyAppliers.h"
#include "products/nox/tempo/TempoLane.h"
#include "products/nox/tempo/TempoMarkElem.h"

#include <cmath>

namespace nox
{
TempoTool::TempoTool (TempoLane& l, INoxara& n)
    : lane (l),
      noxara (n),
      tempoState (l.getTempoState()),
      editRequest (std::make_unique<actions::EditTempoCurve> (n.getScore(), n)),
      eraseRequest (l.getCurve(), n),
      restoreRequest (n),
      stateTree (tempoState.tree)
{
    // JUCE keeps listeners per ValueTree object, so the tool registers on its own handle, and the
    // destructor must remove it from that same object.
    stateTree.addListener (this);
}

TempoTool::~TempoTool()
{
    stateTree.removeListener (this);
}

void TempoTool::setActiveTool (TempoToolMode newMode)
{
    mode = newMode;
    refreshCursor();
}

void TempoTool::connectToCanvas (ToolCanvas& canvas)
{
    attachToCanvas (canvas, *this, cursorType);
    refreshCursor();
}

void TempoTool::refreshCursor()
{
    // Without a canvas cursorType keeps its old value, which is why connectToCanvas refreshes
    // again once attached.
    if (getCanvas() == nullptr)
        return;

    // Erasing is tested first, so a temporary erase in draw mode shows the eraser even with
    // chompMode set.
    if (mode == TempoToolMode::erase || temporaryErase)
        cursorType = cursors::eraser;
    else if (mode == TempoToolMode::draw && static_cast<bool> (stateTree[NoxTempoState::chompMode]))
        cursorType = cursors::chomp;
    else
        cursorType = cursors::pencil;

    setCanvasCursor (cursorType);
}

bool TempoTool::isRightButtonOrCtrl (const juce::MouseEvent& e)
{
    return e.mods.isRightButtonDown() || e.mods.isCtrlDown();
}

// For a lane value of 97.35 the top position gives 97, the middle one rounds 194.7 to 195 and
// halves it to 97.5, and the bottom one leaves 97.35.
float TempoTool::drawnValue (int viewY) const
{
    const auto value = lane.viewYToVal (viewY);

    switch (tempoState.getToggleSizePosition())
    {
        case TogglePosition::top: return std::round (value);
        case TogglePosition::middle: return std::round (value * 2.0f) / 2.0f;
        case TogglePosition::bottom: break;
    }

    return value;
}

void TempoTool::handleMouseDown (const juce::MouseEvent& e, const void* hit)
{
    // The cast is unchecked: hit must be null or point to a TempoLane::HitResult. Null counts as a
    // press on the canvas.
    const auto* record = static_cast<const TempoLane::HitResult*> (hit);

    if (record != nullptr && record->isMark == 1)
        onMarkMouseDown (record->mark, e);
    else
        onCanvasMouseDown (e);
}

void TempoTool::handleMouseDrag (const juce::MouseEvent& e)
{
    onCanvasMouseDrag (e);
}

void TempoTool::handleMouseUp (const juce::MouseEvent& e)
{
    onCanvasMouseUp (e);
}

void TempoTool::onMarkMouseDown (TempoMarkElem* mark, const juce::MouseEvent&)
{
    if (mark == nullptr)
        return;

    restoreRequest.begin();
    restoreRequest.restoreMark (mark->getPoint());
    // The reply handler captures INoxara and not this tool, so INoxara is what must still be alive
    // when the reply arrives.
    auto& tool = noxara;
    restoreRequest.setOnResponse ([&tool] (juce::var reply) { actions::applyRestoreMarkReply (reply, tool); });
    restoreRequest.commit (noxara.getProductActionSender());
}

void TempoTool::onCanvasMouseDown (const juce::MouseEvent& e)
{
    if (isRightButtonOrCtrl (e))
    {
        // Set before refreshCursor, which reads it, and kept until the release, so letting go of
        // Ctrl in mid-drag doesn't end the erase.
        temporaryErase = true;
        refreshCursor();
        startErase (e);
        return;
    }

    if (mode == TempoToolMode::draw)
    {
        if (e.mods.isLeftButtonDown())
            beginDraw (e);
        return;
    }

    startErase (e);
}

void TempoTool::beginDraw (const juce::MouseEvent& e)
{
    // Open even when the press lies outside the bars: the gesture may still reach them.
    editRequest->begin();

    if (const auto place = lane.viewXtoPoser (static_cast<float> (e.x)))
        editRequest->insertOrUpdateNode (place->getBarId(), place->getPos(), drawnValue (e.y));
}

void TempoTool::startErase (const juce::MouseEvent& e)
{
    const auto place = lane.viewXtoPoser (static_cast<float> (e.x));

    // Unlike beginDraw, a press outside the bars opens nothing, so the drags that follow it have
    // no erase to extend.
    if (! place.has_value())
        return;

    eraseRequest.begin();
    eraseRequest.eraseZoneByExpandingLimit (*place);
    lane.repaint();
}

void TempoTool::eraseTo (const juce::MouseEvent& e)
{
    if (const auto place = lane.viewXtoPoser (static_cast<float> (e.x)))
    {
        eraseRequest.eraseZoneByExpandingLimit (*place);
        lane.repaint();
    }
}

void TempoTool::onCanvasMouseDrag (const juce::MouseEvent& e)
{
    if (eraseRequest.isOpen() && (mode == TempoToolMode::erase || temporaryErase || isRightButtonOrCtrl (e)))
    {
        eraseTo (e);
        return;
    }

    if (editRequest->isOpen())
        if (const auto place = lane.viewXtoPoser (static_cast<float> (e.x)))
            editRequest->insertOrUpdateNode (place->getBarId(), place->getPos(), drawnValue (e.y));
}

void TempoTool::onCanvasMouseUp (const juce::MouseEvent&)
{
    // One release commits at most one request. temporaryErase is cleared after that, and the
    // cursor returns to the one for the mode.
    if (eraseRequest.isOpen())
        commitErase();
    else if (editRequest->isOpen())
        commitDraw();

    temporaryErase = false;
    refreshCursor();
}

void TempoTool::commitDraw()
{
    auto& tool = noxara;
    editRequest->setOnResponse ([&tool] (juce::var reply) { actions::applyTempoActionHitPointsReply (reply, tool); });
    editRequest->commit (noxara.getProductActionSender());
}

void TempoTool::commitErase()
{
    if (eraseRequest.isOpen())
    {
        auto& tool = noxara;
        eraseRequest.setOnResponse ([&tool] (juce::var reply) { actions::applyTempoActionHitPointsReply (reply, tool); });
        eraseRequest.commit (noxara.getProductActionSender());
    }

    // Runs even when no erase was open. paintHints looks at the request again and decides whether
    // the zone still shows.
    lane.repaint();
}

void TempoTool::paintHints (ToolCanvas& canvas, juce::Graphics& g)
{
    const auto& first = eraseRequest.getZoneFirst();
    const auto& last = eraseRequest.getZoneLast();

    if (! eraseRequest.isOpen() || first.isClear() || last.isClear())
        return;

    // Each edge is rounded before the width is taken: 10.4 and 20.6 become 10 and 21, a width of
    // 11.
    const auto x1 = juce::roundToInt (lane.poserToViewX (first));
    const auto x2 = juce::roundToInt (lane.poserToViewX (last));
    g.setColour (juce::Colour (eraseZoneArgb));
    g.fillRect (x1, 0, x2 - x1, canvas.getHeight());
}

void TempoTool::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& key)
{
    // Which tree changed doesn't matter, since refreshCursor rereads chompMode from stateTree.
    if (key == NoxTempoState::chompMode)
        refreshCursor();
}
} // namespace nox
