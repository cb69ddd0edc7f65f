/*
 * Turns a press, drag and release in the ruler into one gesture, and mouse moves into hover
 * feedback. handleMouseDown picks the action from the hit's kind and stores what the later calls
 * need: the zoom anchors, or the tree of the pressed hit point. handleMouseDrag then sends zoom
 * messages or moves a label, and handleMouseUp settles the label and clears the gesture. A reply
 * can rebuild the labels between these calls, so the pressed one is looked up afresh through
 * findPressedLabel and not kept as a pointer.
 */
#include "products/nox/editor/RulerTool.h"

#include "products/nox/core/INoxara.h"
#include "products/nox/core/TransportMgr.h"
#include "products/nox/core/ReplyAppliers.h"
#include "products/nox/editor/Ruler.h"
#include "products/nox/editor/RulerHit.h"
#include "products/nox/editor/RulerMsg.h"
#include "products/nox/model/Bar.h"
#include "products/nox/tempo/EditHitPoint.h"
#include "products/nox/tempo/HitPointLabelElem.h"

namespace nox::ruler
{
namespace
{
// The same split as in Ruler::mouseDown, which has a constant of its own; keep the two equal.
constexpr float rulerStripeSplit = 20.0f;
constexpr float rulerZoomPixelsPerStep = 200.0f;
constexpr int rulerFallbackBeatTicks = 256;
} // namespace

RulerTool::RulerTool (Ruler& r, INoxara& nox)
    : ruler (r), noxara (nox)
{
}

void RulerTool::connectToCanvas (ToolCanvas& canvas)
{
    attachToCanvas (canvas, *this, cursors::normal);
    refreshCursor();
}

void RulerTool::paintHints (ToolCanvas&, juce::Graphics&)
{
}

std::optional<Poser> RulerTool::gridPoserFromViewX (float x, bool free) const
{
    auto poser = ruler.viewXtoPoser (x);

    if (! poser || free)
        return poser;

    // The fallback stays when the bar is not found or its meter gives no positive beat length,
    // which also keeps the modulo below from dividing by zero.
    auto beat = rulerFallbackBeatTicks;
    if (const auto bar = ruler.getLaneContext().score.getBar (poser->getBarId()); bar.isValid())
        if (const auto barBeat = Bar (bar).getMeter().getBeatTicks(); barBeat > 0)
            beat = barBeat;

    const auto pos = poser->getPos();
    // Rounds down to the beat: with 256 ticks to a beat, position 700 becomes 700 - 188 = 512.
    return Poser (poser->getBarId(), pos - pos % beat);
}

void RulerTool::handleMouseDown (const juce::MouseEvent& e, const void* hitRecord)
{
    // The cast is unchecked: hitRecord must point to a RulerHit and may not be null.
    const auto& hit = *static_cast<const RulerHit*> (hitRecord);
    auto* transportMgr = noxara.getTransportMgr();
    const auto x = e.position.x;

    switch (hit.kind)
    {
        case RulerHit::playFromButton:
            if (transportMgr != nullptr)
            {
                if (ruler.getTransport().isPlaying())
                    transportMgr->sendStop();
                else
                    transportMgr->sendPlayFrom (ruler.getTransport().getPlayFromPoser());
            }
            break;

        case RulerHit::hitPointLabel:
            if (hit.label != nullptr && hit.label->getHitPoint())
            {
                pressedHitPoint = hit.label->getHitPoint()->tree;
                // Seen before the form hears this press outside itself and goes.
                formToShowAgain = hit.label->isOpen() && hit.label->getForm() == nullptr;
                hit.label->setMouseStatus (HitPointLabelElem::MouseStatus::pressed);
            }
            break;

        case RulerHit::upperStripe:
            dragMode = zoomDrag;
            // The anchors and the zoom are fixed at the press, so a drag message is computed from
            // the start and rounding does not add up.
            zoomAnchorViewX = x;
            zoomAnchorDocX = ruler.viewXToDocX (x);
            zoomAtPress = ruler.getZoomX();
            break;

        default:
            if (e.mods.isShiftDown())
            {
                dragMode = addHitPoint;
                // Placed by the mouse's own x, without the beat grid.
                if (const auto poser = ruler.viewXtoPoser (x))
                    ruler.addNewHitPoint (*poser);
            }
            else
            {
                dragMode = scrub;
                // Ctrl lifts the snap to the beat. A place at or past the score's end is ignored,
                // and the play line moves on the press alone: dragging in this mode does nothing.
                const auto poser = gridPoserFromViewX (x, e.mods.isCtrlDown());
                if (poser && *poser < ruler.getLaneContext().score.getTotalPoser() && transportMgr != nullptr)
                    transportMgr->scrubPlayLineTo (*poser);
            }
            break;
    }
}

HitPointLabelElem* RulerTool::findPressedLabel()
{
    if (! pressedHitPoint)
        return nullptr;

    for (const auto& label : ruler.getLabels())
        if (label->getHitPoint() && label->getHitPoint()->tree == *pressedHitPoint)
            return label.get();

    // Rebuilt by a reply: the hit point the gesture started on is gone, and so is the gesture.
    pressedHitPoint.reset();
    return nullptr;
}

void RulerTool::handleMouseDrag (const juce::MouseEvent& e)
{
    if (dragMode == zoomDrag)
    {
        RulerMsg message;
        message.docX = zoomAnchorDocX;
        message.viewX = zoomAnchorViewX;
        // Dragging down raises the zoom: from 0.5, 100 px down gives 0.5 + 100 / 200 = 1.0, and
        // 100 px up gives 0.
        message.zoom = zoomAtPress + static_cast<float> (e.getDistanceFromDragStartY()) / rulerZoomPixelsPerStep;
        message.ignore = 0;
        ruler.sendMessage (message);
        return;
    }

    auto* label = findPressedLabel();

    if (label == nullptr || ! label->isOpen() || ! label->getHitPoint())
        return;

    const auto poser = label->getHitPoint()->getPoser();
    label->setMouseStatus (HitPointLabelElem::MouseStatus::dragged);
    // Starts from the hit point's own x and adds the distance dragged, so the label does not jump
    // to the mouse: 300 and a drag of 20 px give 320.
    label->setDragViewX (ruler.poserToViewX (poser.getBarId(), poser.getPos())
                         + static_cast<float> (e.getDistanceFromDragStartX()));
    ruler.repaint();
}

void RulerTool::handleMouseUp (const juce::MouseEvent& e)
{
    // Released before the reset below, since releaseLabel finds the label again through
    // pressedHitPoint.
    if (auto* label = findPressedLabel())
        releaseLabel (*label);

    pressedHitPoint.reset();
    dragMode = none;
    refreshCursor (e.position);
}

void RulerTool::releaseLabel (HitPointLabelElem& label)
{
    // A closed label's click goes to onClick. An open label that had no form at the press gets one
    // shown, unless the gesture became a drag.
    if (! label.isOpen() && label.onClick)
        label.onClick (label);
    else if (formToShowAgain && label.getMouseStatus() == HitPointLabelElem::MouseStatus::pressed)
        label.showHitPointForm();
    formToShowAgain = false;

    if (label.getHitPoint() && label.getMouseStatus() == HitPointLabelElem::MouseStatus::dragged)
    {
        if (const auto poser = ruler.viewXtoPoser (label.getViewX()))
        {
            actions::EditHitPoint request;
            request.begin();
            request.updateHitPointPoser (*label.getHitPoint(), *poser);
            // The handler is set before the commit, as the sender may answer at once. It captures
            // noxara and not this tool, so a late reply does not depend on the tool's lifetime.
            request.setOnResponse ([&nox = noxara] (juce::var reply) { actions::applyTempoActionHitPointsReply (reply, nox); });
            request.commit (noxara.getProductActionSender());
        }
    }

    // Found again: a sender that answered at once would have rebuilt the labels.
    if (auto* released = findPressedLabel())
        released->setMouseStatus (HitPointLabelElem::MouseStatus::idle);

    ruler.repaint();
}

void RulerTool::onMouseMove (const juce::MouseEvent& e)
{
    auto& button = ruler.getPlayFromBtn();
    const auto mods = e.mods;

    // Shift adds a hit point and Ctrl drops the grid, so the snapped preview would not show what a
    // click does.
    if (e.position.y <= rulerStripeSplit || mods.isShiftDown() || mods.isCtrlDown())
    {
        button.hidePreview();
    }
    else
    {
        const auto poser = gridPoserFromViewX (e.position.x, false);
        if (poser && *poser < ruler.getLaneContext().score.getTotalPoser())
            button.showPreview (*poser);
        else
            button.hidePreview();
    }

    for (const auto& label : ruler.getLabels())
        label->setMouseStatus (label->viewBounds().contains (e.position) ? HitPointLabelElem::MouseStatus::hovered
                                                                         : HitPointLabelElem::MouseStatus::idle);

    refreshCursor (e.position);
}

void RulerTool::onMouseExit (const juce::MouseEvent& e)
{
    ruler.getPlayFromBtn().hidePreview();

    for (const auto& label : ruler.getLabels())
        label->setMouseStatus (HitPointLabelElem::MouseStatus::idle);

    refreshCursor (e.position);
}

void RulerTool::refreshCursor (std::optional<juce::Point<float>> mouse)
{
    auto* canvas = getCanvas();

    if (canvas == nullptr)
        return;

    // An event's own position is the one it happened at; otherwise, where the desktop last saw
    // the mouse.
    const auto y = mouse ? juce::roundToInt (mouse->y) : canvas->getMouseXYRelative().y;
    // With Shift held, y 20 still gives the normal cursor and y 21 the hit pointer.
    cursorType = y > static_cast<int> (rulerStripeSplit) && juce::ModifierKeys::currentModifiers.isShiftDown()
                     ? cursors::hitPointer
                     : cursors::normal;
    setCanvasCursor (cursorType);
}
} // namespace nox::ruler
