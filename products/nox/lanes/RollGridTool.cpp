/*
 * Turns mouse input on the roll grids into one of four gestures: erasing, drawing a phantom note,
 * a rubber band, or moving and resizing notes. The press picks the gesture and sets its flag,
 * drags are routed by that flag, and the release sends the matching product action or, for the
 * band, just ends it. Note drags work on previews that are committed at the release. A gesture
 * whose component or pressed note disappears is abandoned without sending anything. The active
 * tool, read from the key editor state, decides what a plain press does, which cursor shows and
 * whether this object paints the hints.
 */
#include "products/nox/lanes/RollGridTool.h"

#include "engine/product/IProductActionSender.h"
#include "products/nox/core/INoxara.h"
#include "products/nox/core/actions/DataStr.h"
#include "products/nox/editor/lanekit/Lane.h"
#include "products/nox/lanes/IRollLanes.h"
#include "products/nox/lanes/CommandNoteInsert.h"
#include "products/nox/lanes/NoteErase.h"
#include "products/nox/lanes/NoteSound.h"
#include "products/nox/lanes/RollGrid.h"
#include "products/nox/lanes/RollNote.h"
#include "products/nox/lanes/RollPort.h"
#include "products/nox/model/NotePreviewInfo.h"
#include "products/nox/model/SelectionSvc.h"
#include "products/nox/model/SnapSettings.h"
#include "products/nox/model/Staff.h"

#include <cmath>

namespace nox::roll
{
namespace
{
// Calls the visitor for every NOTE of every staff of the score, in staff-list order.
template <typename Visit>
void forEachScoreNote (Score& score, Visit&& visit)
{
    const auto staffList = score.findStaffList();
    if (! staffList.has_value())
        return;

    for (const auto& staffTree : *staffList)
    {
        const auto notes = staffTree.getChildWithName (Staff::NOTELIST);
        // The index walks the live list, so a visitor must not remove notes: the one after a
        // removed note would be skipped. A staff without a note list gives an invalid tree with no
        // children.
        for (int i = 0; i < notes.getNumChildren(); ++i)
        {
            auto child = notes.getChild (i);
            if (child.hasType (Note::NOTE))
                visit (child);
        }
    }
}
} // namespace

RollGridTool::RollGridTool (IRollLanes& lanes, Lane& timeLane, KeyEditorState& state, INoxara& tools)
    : multiLane (lanes), container (&lanes.getCanvas()), lane (timeLane), editorState (state.tree), noxara (tools)
{
    editorState.tree.addListener (this);
    // Runs the tool change once by hand, as the listener hears later changes only. Whatever is not
    // the phantom tool counts as the pointer.
    onActiveToolChanged (KeyEditorActiveTool::fromString (editorState.tree[KeyEditorState::activeTool].toString()).value
                             == KeyEditorActiveTool::phantom
                             ? KeyEditorActiveTool::phantom
                             : KeyEditorActiveTool::pointer);
}

RollGridTool::~RollGridTool()
{
    editorState.tree.removeListener (this);
    // Cleared only while this tool is still the painter, so that another one installed since keeps
    // its place.
    if (container != nullptr && container->getHintsPainter() == this)
        container->setHintsPainter (nullptr);
}

bool RollGridTool::isGestureActive() const
{
    // At most one of these flags is set, because a press abandons a running gesture before it
    // starts the next.
    return noteDragActive || eraseGestureActive || phantomDrawingActive || rubberBandActive;
}

EditNoteSubMode RollGridTool::subModeFromHit (const RollHitResult& hit, float x) const
{
    // The edge found by the hit test wins; the widths below are measured only when the hit names
    // no edge. On a note from 100 to 140, x 105 resizes the start, 120 moves and 135 resizes the
    // end.
    if (hit.kind == RollHitResult::leftEdge)
        return EditNoteSubMode::resizeStart;
    if (hit.kind == RollHitResult::rightEdge)
        return EditNoteSubMode::resizeEnd;
    if (hit.note == nullptr)
        return EditNoteSubMode::move;

    const auto bounds = hit.note->getViewBounds();
    const auto fromLeft = x - bounds.getX();
    if (bounds.getWidth() <= 3.0f)
        return EditNoteSubMode::resizeEnd;
    if (fromLeft < 10.0f)
        return EditNoteSubMode::resizeStart;
    if (fromLeft > bounds.getWidth() - 10.0f)
        return EditNoteSubMode::resizeEnd;
    return EditNoteSubMode::move;
}

cursors::Type RollGridTool::cursorFor (const RollHitResult* hit, float x) const
{
    // A running gesture outranks both the tool and the hit, so the cursor stays the same while the
    // pointer crosses other notes.
    if (eraseGestureActive)
        return cursors::eraser;
    if (noteDragActive || rubberBandActive || phantomDrawingActive)
        return cursors::normal;
    if (activeTool == KeyEditorActiveTool::phantom)
        return cursors::phantom;
    if (hit == nullptr || hit->note == nullptr)
        return cursors::lasso;

    switch (subModeFromHit (*hit, x))
    {
        case EditNoteSubMode::resizeStart: return cursors::leftResize;
        case EditNoteSubMode::resizeEnd: return cursors::rightResize;
        case EditNoteSubMode::move: break;
    }
    return cursors::normal;
}

void RollGridTool::setCursorOn (juce::Component* component, cursors::Type type)
{
    cursor = type;
    if (component != nullptr)
        component->setMouseCursor (cursors::get (type));
}

void RollGridTool::updateCursor (const juce::MouseEvent& e, const RollHitResult& hit)
{
    if (e.eventComponent == nullptr)
        return;

    const auto x = e.getEventRelativeTo (e.eventComponent).position.x;
    setCursorOn (e.eventComponent, cursorFor (&hit, x));
    // Kept so that refreshCursorForLastHover can choose the cursor again when the tool changes
    // without a mouse move.
    lastHoverComponent = e.eventComponent;
    lastHoverHit = hit;
    lastHoverX = x;
}

void RollGridTool::refreshCursorForLastHover()
{
    if (! lastHoverHit.has_value())
        return;

    // The hovered note may be gone since; its hit then counts as land.
    auto hit = *lastHoverHit;
    if (lastHoverComponent == nullptr)
        return;
    if (auto* grid = dynamic_cast<RollGrid*> (lastHoverComponent.getComponent()))
    {
        // The remembered note pointer is only compared here, not followed, since cursorFor would
        // read the bounds of a roll note that may already be destroyed.
        bool stillShown = false;
        for (const auto& rollNote : grid->getRollNotes())
            stillShown = stillShown || rollNote.get() == hit.note;
        if (! stillShown)
            hit = RollHitResult { RollHitResult::land, nullptr, hit.staff };
    }
    setCursorOn (lastHoverComponent, cursorFor (&hit, lastHoverX));
}

void RollGridTool::onActiveToolChanged (KeyEditorActiveTool::Value id)
{
    activeTool = id;
    // The band is drawn by the hints painter, which the phantom tool removes just below, so it
    // cannot go on. The other gestures run on to their release.
    if (rubberBandActive)
        endRubberBand();

    multiLane.setHintsPainter (id == KeyEditorActiveTool::phantom ? nullptr : this);
    refreshCursorForLastHover();
    multiLane.repaintAllRollGrids();
}

void RollGridTool::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // The listener also hears changes in child trees, so the tree is compared as well as the
    // property.
    if (tree == editorState.tree && property == KeyEditorState::activeTool)
    {
        const auto tool = KeyEditorActiveTool::fromString (tree[property].toString()).value;
        onActiveToolChanged (tool == KeyEditorActiveTool::phantom ? KeyEditorActiveTool::phantom
                                                                  : KeyEditorActiveTool::pointer);
    }
    else if (tree.hasType (SnapSettings::SNAP_SETTINGS))
    {
        multiLane.repaintAllRollGrids();
    }
}

void RollGridTool::handleMouseDown (const juce::MouseEvent& e, const void* hitRecord)
{
    // The pointer carries no type: a caller must pass a RollHitResult or null, and null stands for
    // a default hit.
    const RollHitResult none;
    const auto& hit = hitRecord != nullptr ? *static_cast<const RollHitResult*> (hitRecord) : none;

    // A press that comes while a gesture runs (its release was lost) starts afresh.
    if (isGestureActive())
        abandonGesture();

    // Drags and the release test this for null to notice that the pressed component has gone.
    pressedComponent = e.eventComponent;

    // Erasing comes before the tool check, so Ctrl or the right button erases with either tool.
    if (e.mods.isCtrlDown() || e.mods.isRightButtonDown())
    {
        eraseGestureActive = true;
        eraseReachedNote = false;
        // The press is itself the first erase step, so a click without a drag erases too.
        eraseStep (hit);
        return;
    }

    if (activeTool == KeyEditorActiveTool::phantom)
    {
        if (hit.kind == RollHitResult::land)
            phantomPress (e, hit);
        return;
    }

    if (hit.kind == RollHitResult::land || hit.note == nullptr)
    {
        // The band is kept in container coordinates, rounded to whole pixels, not in those of the
        // pressed grid. The press leaves the selection alone; only drags change it.
        const auto anchor = multiLane.containerPointFromEvent (e);
        rubberBandAnchor = { std::round (anchor.x), std::round (anchor.y) };
        rubberBand = { rubberBandAnchor.x, rubberBandAnchor.y, 0.0f, 0.0f };
        rubberBandActive = true;
        rubberBandVisible = true;
        rubberBandAddMode = e.mods.isShiftDown();
        return;
    }

    // Chosen once here and kept for the whole drag, even when the pointer leaves the edge it
    // started on.
    subMode = subModeFromHit (hit, e.position.x);
    notePress (e, *hit.note);
}

void RollGridTool::notePress (const juce::MouseEvent& e, RollNote& rollNote)
{
    noteDragActive = true;
    pressedNote = &rollNote;
    pressPosition = e.position;

    auto& selection = noxara.getSelectionSvc();
    const auto& note = rollNote.getNote();
    // Pressing a note that is already selected keeps the selection, so the whole group is dragged;
    // pressing an unselected one drags that note alone.
    if (! static_cast<bool> (note.tree[Note::selected]))
        selection.selectOnly (note);

    draggedNotes = selection.getSelectedNotes();
    for (auto& dragged : draggedNotes)
        dragged.beginPreview();
}

// Drags need the hit under the pointer, which RollGrid passes to the overload below.
void RollGridTool::handleMouseDrag (const juce::MouseEvent&)
{
}

void RollGridTool::handleMouseDrag (const juce::MouseEvent& e, const RollHitResult& hit)
{
    if (! isGestureActive())
        return;

    if (pressedComponent == nullptr)
    {
        abandonGesture();
        return;
    }

    if (rubberBandActive)
    {
        const auto point = multiLane.containerPointFromEvent (e);
        const juce::Point<float> current { std::round (point.x), std::round (point.y) };
        // Built from two corners in any order, so dragging up or left works: anchor (50, 50) and
        // pointer (20, 80) span x 20 to 50 and y 50 to 80.
        rubberBand = juce::Rectangle<float> (rubberBandAnchor, current);
        multiLane.selectNotesInContainerRect (rubberBand, rubberBandAddMode);
        multiLane.repaintContainer();
    }
    else if (eraseGestureActive)
    {
        eraseStep (hit);
    }
    else if (phantomDrawingActive)
    {
        phantomDrag (e);
    }
    else if (noteDragActive)
    {
        // A roll note is destroyed when its NOTE leaves the staff, which can happen in mid-drag.
        if (pressedNote == nullptr)
        {
            abandonGesture();
            return;
        }
        noteDrag (e);
    }

    updateCursor (e, hit);
}

void RollGridTool::eraseStep (const RollHitResult& hit)
{
    if (hit.note == nullptr)
        return;

    eraseReachedNote = true;
    auto& selection = noxara.getSelectionSvc();
    // The reached note joins the selection and the step then covers all of it, so notes selected
    // before the gesture are erased along with it.
    selection.setSelected (hit.note->getNote(), true);
    for (auto& note : selection.getSelectedNotes())
    {
        // A phantom note is only marked here and stays in its staff until sendErase removes it at
        // the release. Other notes stay and have their written sound reset.
        if (note.isPhantom())
            note.tree.setProperty (Note::deleteRequested, true, nullptr);
        else
            note.resetWrittenSound();
    }
}

void RollGridTool::phantomPress (const juce::MouseEvent& e, const RollHitResult& hit)
{
    if (! e.mods.isLeftButtonDown() || e.eventComponent == nullptr)
        return;

    auto* port = multiLane.getRollPort (hit.staff);
    if (port == nullptr)
        return;

    const auto local = e.getEventRelativeTo (e.eventComponent).position;
    const auto row = port->viewToDocY (local.y) / RollPort::natKeyHeightPx;
    // Row 0 is pitch 127, so row 67.5 floors to 67 and gives pitch 60. Flooring matters above the
    // top key: row -0.5 becomes -1 and pitch 128, which is refused below, where a plain cast would
    // give pitch 127.
    const auto pitch = 127 - static_cast<int> (std::floor (row));
    // Below the lowest key (a keyboard shorter than the view) or above the highest there is no
    // note to draw.
    if (pitch < 0 || pitch > 127)
        return;

    const auto poser = lane.viewXtoPoser (local.x);
    if (! poser.has_value())
        return;

    const SnapSettings snap (editorState.getOrCreateSnapSettings());
    phantomStart = Poser (poser->getBarId(), snap.snapToFloor (poser->getPos()));
    const auto duration = snap.snapDurationToFloor (1);

    Staff staff (hit.staff.tree);
    // The note joins the staff at the press, so the grid's tree listener shows it while it is
    // being drawn; the insert request follows at the release.
    auto note = staff.addNote (phantomStart->getBarId(), phantomStart->getPos(), pitch, duration, Note::Type::phantom);
    note.tree.setProperty (Note::vel, phantomVelocity, nullptr);
    phantomNote = note.tree;
    phantomDrawingActive = true;
}

bool RollGridTool::phantomNoteIsLive() const
{
    // A ValueTree handle stays valid after its node is taken out of the list, so the parent must
    // be checked as well.
    return phantomNote.isValid() && phantomNote.getParent().isValid();
}

void RollGridTool::phantomDrag (const juce::MouseEvent& e)
{
    if (! phantomNoteIsLive() || ! phantomStart.has_value())
        return;

    // Measured from the press. Drags to the left or under 2 pixels count as 1 pixel, which keeps
    // the width positive.
    auto dx = static_cast<float> (e.getDistanceFromDragStartX());
    if (dx < 2.0f)
        dx = 1.0f;

    const SnapSettings snap (editorState.getOrCreateSnapSettings());
    const auto duration = snap.snapDurationToFloor (juce::roundToInt (lane.viewWidthToTicks (dx)));
    phantomNote.setProperty (Note::dur, duration, nullptr);
    // The identifier contains the duration, so it is rewritten each time the duration changes.
    phantomNote.setProperty (Note::phantomIdf,
                             Note::PhantomIdf (phantomStart->getBarId(), phantomStart->getPos(), duration).toString(),
                             nullptr);
}

void RollGridTool::noteDrag (const juce::MouseEvent& e)
{
    // Taken from the press position and not from the previous drag, so rounding errors do not add
    // up over a long drag.
    const auto dx = e.position.x - pressPosition.x;
    const auto dT = juce::roundToInt (lane.viewWidthToTicks (dx));
    const SnapSettings snap (editorState.getOrCreateSnapSettings());
    auto& score = noxara.getScore();

    for (auto& note : draggedNotes)
    {
        if (! note.tree.getParent().isValid())
            continue;

        // A written note starts from its calculated sound position and duration, and its length
        // changes are converted to sound ticks; other notes use their plain values and timeline
        // ticks.
        const auto written = note.isWritten();
        const auto p0 = written ? note.getCalcSoundPos() : note.getPos();
        const auto d0 = written ? note.getCalcSoundDur() : note.getDur();
        const auto dS = written ? note.soundTicksFromTimelineTicks (dT) : dT;

        int position = p0, duration = d0;
        switch (subMode)
        {
            case EditNoteSubMode::resizeEnd:
                duration = snap.snapDurationToFloor (d0 + dS);
                break;
            case EditNoteSubMode::resizeStart:
            {
                position = snap.snapToFloor (p0 + dT);
                // Uses the snapped position rather than the raw drag, so that the end stays put.
                // An unwritten note at 480 lasting 480, pulled to 240, has a delta of -240 and a
                // duration of 720, and still ends at 960.
                const auto delta = written ? note.soundTicksFromTimelineTicks (position - p0) : position - p0;
                duration = d0 - delta;
                break;
            }
            case EditNoteSubMode::move:
                position = snap.snapToFloor (p0 + dT);
                break;
        }

        // A written note keeps its bar whatever the position. Another note is moved to the bar its
        // position really falls in, and where there is none its preview stays as the last drag
        // left it.
        if (written)
        {
            note.updatePreview (note.getBarId(), position, duration);
        }
        else if (const auto real = score.getRealPoser (note.getBarId(), position))
        {
            note.updatePreview (real->getBarId(), real->getPos(), duration);
        }
    }
}

void RollGridTool::handleMouseUp (const juce::MouseEvent&)
{
    if (isGestureActive() && pressedComponent == nullptr)
    {
        abandonGesture();
    }
    else if (rubberBandActive)
    {
        endRubberBand();
    }
    else if (eraseGestureActive)
    {
        // Must run before the flags are cleared, as it reads eraseReachedNote.
        sendErase();
        eraseGestureActive = false;
        eraseReachedNote = false;
    }
    else if (phantomDrawingActive)
    {
        sendInsert();
    }
    else if (noteDragActive)
    {
        if (pressedNote != nullptr)
        {
            sendSound();
            noteDragActive = false;
            pressedNote = nullptr;
            draggedNotes.clear();
        }
        else
        {
            // A refresh took the pressed note away since the last drag: the other notes of
            // the gesture leave preview, or the next drag's release would send them too.
            abandonGesture();
        }
    }

    pressedComponent = nullptr;
}

void RollGridTool::endRubberBand()
{
    rubberBandActive = false;
    rubberBandVisible = false;
    multiLane.repaintContainer();
}

void RollGridTool::sendInsert()
{
    // A note removed while it was being drawn sends nothing, but the gesture state is cleared all
    // the same.
    if (phantomNoteIsLive())
    {
        actions::CommandNoteInsert request;
        actions::setArgWithDataStr (request, actions::CommandNoteInsert::buildPayloadFromNote (Note (phantomNote)));
        noxara.getProductActionSender().sendAction (request, false);
    }
    phantomDrawingActive = false;
    phantomNote = {};
}

void RollGridTool::sendSound()
{
    actions::NoteSound request;
    auto& score = noxara.getScore();
    // Walks the whole score, not draggedNotes: whatever is in preview mode gets committed and
    // sent, so no other gesture may leave notes in that mode.
    forEachScoreNote (score, [&request, &score] (juce::ValueTree& tree) {
        if (! static_cast<bool> (tree[Note::_previewMode]))
            return;

        Note note (tree);
        if (note.isPhantom())
        {
            const auto preview = NotePreviewInfo::fromString (tree[Note::_previewInfo].toString());
            int position = 0;
            // A phantom note whose preview falls in no real bar is left out of the request.
            if (! score.getRealBarAndPos (preview.getBarId(), preview.getPos(), position).isValid())
                return;

            note.commitPreview();
            request.addNote (note);
            // Comes after the commit, because the identifier is built from the note's own bar,
            // position and duration.
            tree.setProperty (Note::phantomIdf, Note::PhantomIdf (note.getBarId(), note.getPos(), note.getDur()).toString(),
                              nullptr);
        }
        else
        {
            note.commitPreview();
            request.addNote (note);
        }
    });
    actions::setArgWithDataStr (request, request.getDataStr());
    noxara.getProductActionSender().sendAction (request, false);
}

void RollGridTool::sendErase()
{
    // Without this test, an erase gesture that touched no note would send a request for whatever
    // was selected already.
    if (eraseReachedNote)
    {
        actions::NoteErase request;
        request.rebuildFromSelection (noxara.getSelectionSvc());
        if (request.getDataStr().isNotEmpty())
        {
            actions::setArgWithDataStr (request, request.getDataStr());
            noxara.getProductActionSender().sendAction (request, false);
        }
    }

    // Marked notes are collected first and removed after the walk, which runs by index over the
    // same lists. The request above is built while they are still in their staffs.
    std::vector<juce::ValueTree> erased;
    forEachScoreNote (noxara.getScore(), [&erased] (juce::ValueTree& tree) {
        if (static_cast<bool> (tree[Note::deleteRequested]))
            erased.push_back (tree);
    });
    for (auto& tree : erased)
    {
        auto notes = tree.getParent();
        // With null for the undo manager, the removal is not undoable through the tree.
        notes.removeChild (tree, nullptr);
    }
}

// Ends whichever gesture runs without sending its request, and resets the state of all four so
// that the next press starts from nothing.
void RollGridTool::abandonGesture()
{
    if (rubberBandActive)
        endRubberBand();
    eraseGestureActive = false;
    eraseReachedNote = false;
    phantomDrawingActive = false;
    phantomNote = {};
    noteDragActive = false;
    pressedNote = nullptr;
    // Notes left in preview would be committed and sent by the next drag's release.
    for (auto& note : draggedNotes)
        if (note.tree.isValid())
            note.tree.setProperty (Note::_previewMode, false, nullptr);
    draggedNotes.clear();
}

void RollGridTool::paintHints (ToolCanvas&, juce::Graphics& g)
{
    if (! rubberBandVisible)
        return;

    // The fill goes first so that the outline stays on top of it.
    g.setColour (juce::Colour (bandFillColour));
    g.fillRect (rubberBand);
    g.setColour (juce::Colour (bandOutlineColour));
    g.drawRect (rubberBand, 1.0f);
}
} // namespace nox::roll
