#pragma once

#include "products/nox/model/KeyEditorState.h"
#include "products/nox/editor/lanekit/Cursors.h"
#include "products/nox/editor/lanekit/Tool.h"
#include "products/nox/editor/lanekit/ToolCanvas.h"
#include "products/nox/lanes/EditNoteSubMode.h"
#include "products/nox/lanes/RollHitResult.h"
#include "products/nox/model/KeyEditorActiveTool.h"
#include "products/nox/model/Note.h"
#include "products/nox/model/Poser.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>
#include <vector>

namespace nox
{
class INoxara;
class Lane;
class IRollLanes;
} // namespace nox

namespace nox::roll
{
class RollNote;

// The one mouse tool of every piano roll of the key editor. With the pointer it selects (a
// rubber band across all tracks), moves and resizes notes; with the phantom pen it draws
// phantom notes; with Ctrl or the right button it erases. Each edit changes the model at once
// and sends one request at the release. Written notes keep their written place: a drag changes
// how they play, erasing makes them play as written again.
//
// A score refresh may rebuild tracks or roll notes in the middle of a gesture: the pressed
// component and note are held weakly, and a gesture whose component is gone ends without a
// request.
class RollGridTool : public Tool, public ToolCanvas::HintsPainter, private juce::ValueTree::Listener
{
public:
    static constexpr juce::uint32 bandOutlineColour = 0xff3fa9f5;
    static constexpr juce::uint32 bandFillColour = 0x330065a3;
    static constexpr int phantomVelocity = 100;

    // `lane` converts view x and widths to score time; any lane of the key editor's context.
    RollGridTool (IRollLanes& lanes, Lane& lane, KeyEditorState& editorState, INoxara& noxara);
    ~RollGridTool() override;

    void handleMouseDown (const juce::MouseEvent& e, const void* hit) override;
    // Drags come with the hit under the pointer (below); this form does nothing.
    void handleMouseDrag (const juce::MouseEvent& e) override;
    void handleMouseDrag (const juce::MouseEvent& e, const RollHitResult& hit);
    void handleMouseUp (const juce::MouseEvent& e) override;

    void updateCursor (const juce::MouseEvent& e, const RollHitResult& hit);
    void onActiveToolChanged (KeyEditorActiveTool::Value id);
    void refreshCursorForLastHover();
    EditNoteSubMode subModeFromHit (const RollHitResult& hit, float x) const;

    void paintHints (ToolCanvas& canvas, juce::Graphics& g) override;

    KeyEditorActiveTool::Value getActiveTool() const { return activeTool; }
    EditNoteSubMode getSubMode() const { return subMode; }
    // The cursor last set.
    cursors::Type getCursor() const { return cursor; }
    bool isRubberBandActive() const { return rubberBandActive; }
    juce::Rectangle<float> getRubberBand() const { return rubberBand; }
    bool isGestureActive() const;

private:
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    cursors::Type cursorFor (const RollHitResult* hit, float x) const;
    void setCursorOn (juce::Component* component, cursors::Type type);

    void eraseStep (const RollHitResult& hit);
    void phantomPress (const juce::MouseEvent& e, const RollHitResult& hit);
    void phantomDrag (const juce::MouseEvent& e);
    void notePress (const juce::MouseEvent& e, RollNote& note);
    void noteDrag (const juce::MouseEvent& e);
    void endRubberBand();
    void sendInsert();
    void sendSound();
    void sendErase();
    // Ends whatever gesture runs without sending anything.
    void abandonGesture();
    bool phantomNoteIsLive() const;

    IRollLanes& multiLane;
    juce::Component::SafePointer<ToolCanvas> container;
    Lane& lane;
    KeyEditorState editorState;
    INoxara& noxara;

    KeyEditorActiveTool::Value activeTool = KeyEditorActiveTool::pointer;
    EditNoteSubMode subMode = EditNoteSubMode::move;
    cursors::Type cursor = cursors::normal;

    juce::Component::SafePointer<juce::Component> pressedComponent;
    juce::Component::SafePointer<juce::Component> lastHoverComponent;
    std::optional<RollHitResult> lastHoverHit;
    float lastHoverX = 0.0f;

    juce::WeakReference<RollNote> pressedNote;
    juce::Point<float> pressPosition;
    // The notes the drag moves: the selection at the press.
    std::vector<Note> draggedNotes;
    bool noteDragActive = false;

    bool eraseGestureActive = false;
    // Whether the erase step met a note during the gesture: only then is there anything to send.
    bool eraseReachedNote = false;

    std::optional<Poser> phantomStart;
    juce::ValueTree phantomNote;
    bool phantomDrawingActive = false;

    bool rubberBandActive = false;
    bool rubberBandAddMode = false;
    bool rubberBandVisible = false;
    juce::Point<float> rubberBandAnchor;
    juce::Rectangle<float> rubberBand;
};
} // namespace nox::roll
