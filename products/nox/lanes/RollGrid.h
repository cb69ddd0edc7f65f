#pragma once

#include "engine/gui/MessageSender.h"
#include "products/nox/core/EffectiveTrackStyle.h"
#include "products/nox/model/KeyEditorState.h"
#include "products/nox/editor/lanekit/Lane.h"
#include "products/nox/editor/lanekit/LaneContext.h"
#include "products/nox/editor/lanekit/ToolCanvas.h"
#include "products/nox/lanes/IRollGrid.h"
#include "products/nox/lanes/RollHitResult.h"
#include "products/nox/lanes/RollNoteNames.h"
#include "products/nox/lanes/RollNoteShapes.h"
#include "products/nox/lanes/TickSpanIndex.h"
#include "products/nox/model/Staff.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace nox
{
class INoxara;
class Tool;
class TrackStyleSvc;
} // namespace nox

namespace nox::roll
{
class IRollPort;
class RollNote;

// The note area of one staff's piano roll: 128 key rows (pitch 127 at the top) over the score's
// timeline, with one roll note for every NOTE of the staff. The horizontal mapping is the lane
// context's, the vertical one the port's. The grid edits nothing: it classifies every press and
// hands it to the key editor's roll grid tool.
class RollGrid : public IRollGrid,
                 public Lane,
                 public ToolCanvas,
                 public gui::MessageSender,
                 public juce::ValueTree::Listener
{
public:
    // Only a grid at least this tall draws the off-view bands and puts notes outside the rows
    // shown into them.
    static constexpr int minBandHeight = 80;
    static constexpr float natKeyHeight = 18.0f;

    RollGrid (LaneContext context, INoxara& noxara, TrackStyleSvc& trackStyles, IRollPort& port, Staff staff, Tool* tool);
    ~RollGrid() override;

    // Drops the roll notes whose NOTE left the staff and adds one for every NOTE not shown yet;
    // a note keeps its roll note, and its place in the painting order, while it exists.
    void syncRollNotesFromTrack();
    void addRollNote (Note note);
    const std::vector<std::unique_ptr<RollNote>>& getRollNotes() const { return rollNotes; }

    // In grid coordinates.
    RollHitResult classifyHit (float x, float y) const;
    // Selects every note whose drawn rectangle meets the band; without add mode it also
    // deselects every other selected note of the grid.
    void selectNotesWithinRect (const juce::Rectangle<float>& rect, bool addMode);
    EffectiveTrackStyle getTrackStyle() const;
    // The staff's colour for its notes: resolved once per paint of the grid, otherwise at
    // each call.
    juce::Colour getNoteColour() const;
    // The notes' outlines and marker shapes, kept per size.
    RollNoteShapes& getNoteShapes() { return noteShapes; }
    // The notes' names, laid out once per name, and the font they are written in.
    RollNoteNames& getNoteNames() { return noteNames; }
    juce::Font getNoteNameFont() const;

    Tool* getTool() const { return tool; }
    // The key editor takes the tool back before destroying it; null for none.
    void setTool (Tool* newTool) { tool = newTool; }
    IRollPort& getPort() const { return port; }

    // IRollGrid
    float getScrollY() const override;
    int componentHeight() const override;
    int componentWidth() const override;
    void resetSoundSelectedRollNotes() override;
    float getKeyViewHeight() const override;
    float getNatKeyHeight() const override;
    float docToViewY (float docY) const override;
    void componentRepaint() override;
    Staff getTrack() const override;
    int getLandType (const juce::Rectangle<float>& rect) const override;

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseMove (const juce::MouseEvent& e) override;
    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    void modifierKeysChanged (const juce::ModifierKeys& modifiers) override;
    bool keyPressed (const juce::KeyPress& key) override;

    void valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child) override;
    void valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int index) override;
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    void beforePaint (juce::Graphics& g) override;
    void paint (juce::Graphics& g) override;

private:
    // Takes the roll notes off the lane and destroys them.
    void removeRollNotes (std::vector<const LaneElem*> leaving);
    // Moves and enters let the roll grid tool choose the cursor.
    void updateToolCursor (const juce::MouseEvent& e);
    void paintBackground (juce::Graphics& g) const;
    void paintShadow (juce::Graphics& g) const;
    // The roll notes in the clip's time span (and a few pixels either side), in painting order;
    // empty when the grid holds other elements or no mapping to ticks, which paint them all.
    std::optional<std::vector<RollNote*>> rollNotesInClip (const juce::Graphics& g);

    IRollPort& port;
    std::vector<std::unique_ptr<RollNote>> rollNotes;
    Staff staff;
    INoxara& noxara;
    TrackStyleSvc& trackStyles;
    KeyEditorState keyEditorState;
    Tool* tool;
    juce::ColourGradient shadow;
    std::optional<juce::Colour> noteColourWhilePainting;
    TickSpanIndex spans;
    RollNoteShapes noteShapes;
    RollNoteNames noteNames;
    std::optional<juce::Font> noteNameFontWhilePainting;
};
} // namespace nox::roll
