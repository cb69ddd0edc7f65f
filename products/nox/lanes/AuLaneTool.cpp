/*
 * Routes each mouse press, drag and release in a lane to one of two gestures, and applies every
 * step to the lane's curve at once. The press arms eraseCurve or editCurve by setting its activity
 * to 1, drags extend the armed one, and the release builds its payload, sends it and ends the
 * gesture. The node panel joins the drawing path at its end: it widens editCurve's range and then
 * sends in the same way. lastPoser links one drawn point to the next, so it must be clear before a
 * new stroke begins.
 */
#include "products/nox/lanes/AuLaneTool.h"

#include "engine/product/IProductActionSender.h"
#include "products/nox/core/INoxara.h"
#include "products/nox/lanes/AuLane.h"
#include "products/nox/lanes/EditCurveSend.h"
#include "products/nox/lanes/EraseCurveSend.h"
#include "products/nox/model/QuantizeValue.h"

#include <algorithm>

namespace nox::au
{
namespace
{
// The tool draws on sixteenths whatever the editor's snap settings are.
juce::ValueTree auLaneToolGrid()
{
    juce::ValueTree tree (SnapSettings::SNAP_SETTINGS);
    tree.setProperty (SnapSettings::enabled, true, nullptr);
    tree.setProperty (SnapSettings::quantizeValue, QuantizeValue (16, {}).toString(), nullptr);
    return tree;
}
} // namespace

AuLaneTool::AuLaneTool (AuLane& l, INoxara& nox)
    : lane (l), noxara (nox), eraseCurve (l.getStaff()), snapSettings (auLaneToolGrid())
{
    // A clear poser means that no point has been drawn yet; insertOrUpdate tests for it before
    // joining two points.
    lastPoser.clear();
}

void AuLaneTool::connectToCanvas (ToolCanvas& canvas)
{
    attachToCanvas (canvas, *this, cursors::pencil);
    updateCursor();
}

bool AuLaneTool::startsErasing (const juce::MouseEvent& e) const
{
    return e.mods.isRightButtonDown() || e.mods.isCtrlDown();
}

void AuLaneTool::handleMouseDown (const juce::MouseEvent& e, const void* hitRecord)
{
    // The record arrives untyped: the caller must pass an AuLaneHit or null, and null counts as a
    // hit on nothing.
    const auto* hit = static_cast<const AuLaneHit*> (hitRecord);

    if (hit != nullptr && hit->kind == AuLaneHit::valueTag)
    {
        lastPoser.clear();
        lane.showNodePanel();
        return;
    }

    onCanvasMouseDown (e);
}

void AuLaneTool::onCanvasMouseDown (const juce::MouseEvent& e)
{
    if (startsErasing (e))
    {
        // Both flags must be set before updateCursor, which reads them to choose the eraser. The
        // zone and the trail start empty, and the press itself is the first erase step, so a click
        // without a drag still erases at its own point.
        erasing = true;
        mode = 1;
        lane.getTag().setVisible (false);
        eraseCurve.clearEraseZone();
        updateCursor();
        eraseCurve.activity = 1;
        eraseCurve.controller = static_cast<std::int8_t> (lane.getSignedControlNum());
        eraserTrail.clear();
        erase (e);
        return;
    }

    // mode stays 1 until the release, so a further press during an erase lands here whatever its
    // button. It carries on with the same zone and trail instead of starting a new range.
    if (mode == 1)
    {
        eraseCurve.activity = 1;
        eraseCurve.controller = static_cast<std::int8_t> (lane.getSignedControlNum());
        erase (e);
        return;
    }

    if (! e.mods.isLeftButtonDown())
        return;

    if (! editCurve.has_value())
        editCurve.emplace (lane.getStaff(), lane.getSignedControlNum());

    editCurve->activity = 1;
    editCurve->clearAffectedRange();
    insertOrUpdate (e);
}

void AuLaneTool::handleMouseDrag (const juce::MouseEvent& e)
{
    // The armed curve decides, not the keys alone: pressing Ctrl halfway through a stroke makes
    // startsErasing true, but with eraseCurve unarmed the drag goes on drawing.
    if ((mode == 1 || erasing || startsErasing (e)) && eraseCurve.activity == 1)
        erase (e);
    else if (editCurve.has_value() && editCurve->activity == 1)
        insertOrUpdate (e);
}

void AuLaneTool::handleMouseUp (const juce::MouseEvent& e)
{
    onCanvasMouseUp (e);
}

void AuLaneTool::onCanvasMouseUp (const juce::MouseEvent&)
{
    // The state goes back to drawing before updateCursor runs, otherwise the eraser cursor would
    // remain after the release.
    if (eraseCurve.activity == 1)
    {
        commitErase();
        erasing = false;
        mode = 0;
        updateCursor();
    }
    else if (editCurve.has_value() && editCurve->activity == 1)
    {
        sendEditCurveMessage();
    }
}

// One drawing step: places a node under the mouse, removes the nodes passed over since the step
// before, and widens the range that the request will cover. Mouse events can lie far apart in a
// fast drag, which is why the span back to lastPoser is cleaned and not just the current point.
void AuLaneTool::insertOrUpdate (const juce::MouseEvent& e)
{
    const auto value = lane.viewYToVal (juce::roundToInt (e.position.y));
    auto p = lane.viewXtoPoser (e.position.x);

    // Outside the bars nothing changes, lastPoser included, so the next valid point joins up with
    // the last valid one.
    if (! p.has_value() || p->getBarId() < 0)
        return;

    auto type = Node::Type::jump;

    if (! e.mods.isShiftDown())
    {
        // Snapping goes down to the grid line, so a press anywhere within a sixteenth puts the
        // node at that sixteenth's start.
        p->set (p->getBarId(), snapSettings.snapToFloor (p->getPos()));
        type = Node::Type::ramp;
    }

    // The position must be final before the node is added: the cleaned span, the affected range
    // and lastPoser all use this same value.
    lane.constrainPoserToScore (*p);
    const auto node = lane.getCurve().addOrUpdateNode (p->getBarId(), p->getPos(), value, type);

    // Drawing across nodes replaces them: whatever lies strictly between two drawn points goes.
    // The curve changes from the point drawn before to this one, and only there.
    auto changedFrom = *p, changedTo = *p;
    // Only one end moves to lastPoser, which keeps the span in order when drawing leftwards: from
    // bar 3 back to bar 2 gives changedFrom in bar 2 and changedTo in bar 3. For the first point,
    // or a repeated position, both ends stay at the new point and nothing is cleaned.
    if (! lastPoser.isClear() && ! (lastPoser == *p))
    {
        if (lastPoser < *p)
            changedFrom = lastPoser;
        else
            changedTo = lastPoser;

        lane.cleanNodesExcl (changedFrom, changedTo);
    }

    lastPoser = *p;

    if (editCurve.has_value())
        editCurve->expandAffectedRange (*p);

    lane.showTag (node);
    lane.repaintCurveBetween (changedFrom, changedTo);
}

// One erase step: removes the nodes in the whole zone swept so far, both ends included, so that
// nodes skipped between two mouse events go too.
void AuLaneTool::erase (const juce::MouseEvent& e)
{
    const auto p = lane.viewXtoPoser (e.position.x);
    if (! p.has_value())
        return;

    // Taken before the zone grows, because the difference between the two column pairs is what
    // needs repainting.
    const auto zoneBefore = eraseZoneColumns();
    eraseCurve.expandEraseZone (*p);

    auto& curve = lane.getCurve();
    const auto erased = curve.findNodesIncl (eraseCurve.from, eraseCurve.to);
    for (const auto& node : erased)
        curve.removeNode (node);

    eraserTrail.push_back (e.getPosition());

    // A step changes the zone only where it grew, adds one trail mark, and changes the curve
    // only between the nodes either side of what it erased.
    const auto zoneAfter = eraseZoneColumns();
    const auto height = static_cast<float> (lane.getHeight());
    const auto columns = [&] (int x1, int x2)
    {
        if (x2 > x1)
            lane.requestRepaint ({ static_cast<float> (x1), 0.0f, static_cast<float> (x2 - x1), height });
    };
    // A zone growing from columns 100..140 to 100..180 repaints 140..180 only; its unmoved left
    // edge gives an empty strip, which is skipped. The first step has no earlier zone and repaints
    // all of it.
    if (zoneBefore.has_value() && zoneAfter.has_value())
    {
        columns (std::min (zoneAfter->first, zoneBefore->first), std::max (zoneAfter->first, zoneBefore->first));
        columns (std::min (zoneAfter->second, zoneBefore->second), std::max (zoneAfter->second, zoneBefore->second));
    }
    else if (zoneAfter.has_value())
    {
        columns (std::min (zoneAfter->first, zoneAfter->second), std::max (zoneAfter->first, zoneAfter->second));
    }

    lane.requestRepaint (trailMarkArea (eraserTrail.back()));

    if (! erased.empty())
        lane.repaintCurveBetween (erased.front().getPoser(), erased.back().getPoser());
}

std::optional<std::pair<int, int>> AuLaneTool::eraseZoneColumns() const
{
    if (eraseCurve.from.isClear() || eraseCurve.to.isClear())
        return std::nullopt;

    return std::make_pair (juce::roundToInt (lane.poserToViewX (eraseCurve.from)), juce::roundToInt (lane.poserToViewX (eraseCurve.to)));
}

// A 16 pixel square centred on the point: (100, 50) gives a corner at (92, 42). Painting and
// repaint requests share it, so the requested area always covers the mark.
juce::Rectangle<float> AuLaneTool::trailMarkArea (juce::Point<int> point)
{
    return { static_cast<float> (point.x) - 8.0f, static_cast<float> (point.y) - 8.0f, 16.0f, 16.0f };
}

// The payload is built while the zone is still set; clearing first would lose the range. The whole
// lane is repainted because the zone and all trail marks vanish together.
void AuLaneTool::commitErase()
{
    actions::EraseCurveSend request (eraseCurve.buildErasePayload());
    noxara.getProductActionSender().sendAction (request, false);
    eraseCurve.activity = 0;
    eraseCurve.clearEraseZone();
    eraserTrail.clear();
    lane.repaint();
}

void AuLaneTool::sendEditCurveMessage()
{
    if (! editCurve.has_value())
        return;

    actions::EditCurveSend request (editCurve->buildCurveEditPayload());
    noxara.getProductActionSender().sendAction (request, false);
    // Dropping the edit makes the next gesture create one with the controller the lane has then,
    // and clearing lastPoser keeps the next stroke from joining on to this one.
    editCurve.reset();
    lastPoser.clear();
    lane.removeNodePanel();
}

void AuLaneTool::paintHints (ToolCanvas& canvas, juce::Graphics& g)
{
    // A zone whose ends share a column has no width, so then only the trail marks, painted over
    // it, can be seen.
    if (const auto zone = eraseZoneColumns())
    {
        g.setColour (juce::Colour (0xffcccccc));
        g.fillRect (zone->first, 0, zone->second - zone->first, canvas.getHeight());
    }

    g.setColour (juce::Colour (0xffbbbbbb));
    for (const auto& point : eraserTrail)
        g.fillEllipse (trailMarkArea (point));
}

void AuLaneTool::onMouseMove (const juce::MouseEvent& e)
{
    // The panel's submit takes its position from the tagged node, so the tag must not move to
    // another node while the panel is open.
    if (lane.isNodePanelVisible())
        return;

    lane.findAndShowNearestTag (e.position.x, e.position.y);

    auto& tag = lane.getTag();
    const auto bounds = tag.viewBounds();
    const auto x = e.position.x, y = e.position.y;
    // Tested after the tag has moved to its new node, and before updateCursor, which reads the
    // hover state. The right and bottom edges count as outside.
    tag.setHover (tag.isVisible() && x >= bounds.getX() && y >= bounds.getY() && x < bounds.getRight()
                  && y < bounds.getBottom());
    updateCursor();
}

// Needs a tagged node, which both callers check first. It runs at pre-submit and again at submit
// on the same edit, so the range takes in the node's position at both moments.
void AuLaneTool::startEditFromPanel()
{
    if (! editCurve.has_value())
        editCurve.emplace (lane.getStaff(), lane.getSignedControlNum());

    editCurve->expandAffectedRange (lane.getTaggedNode()->getPoser());
    lane.getTag().setEditing (false);
}

void AuLaneTool::onNodePanelPreSubmit()
{
    if (! lane.hasTaggedNode())
        return;

    lane.hideNodePanelForPreSubmit();
    startEditFromPanel();
}

void AuLaneTool::onNodePanelSubmit()
{
    if (! lane.hasTaggedNode())
        return;

    startEditFromPanel();
    sendEditCurveMessage();
}

void AuLaneTool::updateCursor()
{
    if (erasing || mode == 1)
        setCanvasCursor (cursors::eraser);
    else if (lane.getTag().isHover())
        setCanvasCursor (cursors::pointingHand);
    else
        setCanvasCursor (cursors::pencil);
}
} // namespace nox::au
