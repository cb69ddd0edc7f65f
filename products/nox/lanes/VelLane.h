#pragma once

#include "products/nox/editor/lanekit/Lane.h"
#include "products/nox/editor/lanekit/Tool.h"
#include "products/nox/editor/lanekit/ToolCanvas.h"
#include "products/nox/lanes/PositionSelectionState.h"
#include "products/nox/lanes/TickSpanIndex.h"
#include "products/nox/lanes/VelTagElem.h"
#include "products/nox/model/Staff.h"

#include <map>
#include <vector>

namespace nox
{
class INoxara;
}

namespace nox::ve
{
class VelLaneTool;

// The velocities of one staff's notes as sticks over its piano roll: a solid stick as high as
// the velocity for a phantom note and for a written note whose playback velocity is in use, a
// dashed line at a fixed height for a written note that plays the score's own velocity. It
// maps heights to velocities and finds the sticks under the mouse; its tool makes every edit.
class VelLane : public Lane, public ToolCanvas, private juce::ValueTree::Listener
{
public:
    // What a press landed on: kind 1 with the global tick of the first stick hit, or kind 0.
    struct Hit
    {
        static constexpr int none = 0;
        static constexpr int stick = 1;

        int kind = none;
        int tick = 0;
    };

    static constexpr int stickWidth = 10;
    // A stick is hit up to this far right of its left edge, wider than it is drawn.
    static constexpr float hitWidth = 20.0f;
    static constexpr float tagMargin = 9.0f;
    static constexpr juce::uint32 writtenColour = 0xffff007f;
    static constexpr juce::uint32 phantomColour = 0xff39d939;

    VelLane (Staff staff, LaneContext context, INoxara& noxara);
    ~VelLane() override;

    void setTool (Tool* newTool) { tool = newTool; }
    void setVelLaneTool (VelLaneTool* newTool) { velLaneTool = newTool; }

    // The global tick of a note's stick: where a written note sounds, where a phantom note is.
    int getRollNoteGlobalPos (const Note& note) const;
    // Every note of the staff counted at its stick's tick, the selected ones apart.
    std::map<int, PositionSelectionState> buildPositionSelectionMap() const;
    // The notes whose stick is hit at x, by global tick (ascending), note-list order inside.
    std::map<int, std::vector<juce::ValueTree>> findNotesAtViewX (float x) const;
    // The same for every stick hit somewhere between two view x (in either order).
    std::map<int, std::vector<juce::ValueTree>> findNotesBetweenViewX (float fromX, float toX) const;
    // Whether the stick at the global tick is hit somewhere from view x `from` to `to` (from <= to).
    bool isStickAtTickHit (int tick, float from, float to) const;
    // Where some notes of a position are selected, only those are edited; otherwise all are.
    static bool shouldApplyVelocityToNote (const Note& note, const PositionSelectionState& state);
    // y is not used: a stick is hit over the whole height of the lane.
    Hit classifyHit (float x, float y) const;
    // The velocity at a view row, 0 at the bottom to 127 at the top; 0 in a lane without height.
    int viewYToVal (int y) const;

    void showTag (Poser poser, int value);
    void hideTag();
    VelTagElem& getTag() { return tag; }

    Staff& getStaff() { return staff; }
    INoxara& getNoxara() { return noxara; }

    void beforePaint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseMove (const juce::MouseEvent& e) override;

private:
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child) override;
    void valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int index) override;
    bool isNoteOfStaff (const juce::ValueTree& tree) const;
    // A note's change repaints the column its stick was drawn in and the one it stands in now.
    void repaintStickOf (const juce::ValueTree& note);
    void repaintStickColumn (int tick);
    // Calls the function for every NOTE of the staff, in note-list order.
    template <typename Visit>
    void forEachNote (Visit&& visit) const;
    // Whether the note's stick is hit somewhere from x `from` to x `to` (from <= to).
    bool isStickHit (const juce::ValueTree& note, float from, float to, int& tick) const;
    // A written note that plays the score's own velocity shows as a dashed line, not a stick.
    static bool isDashed (const Note& note);
    // The indexed sticks that may draw inside the clip, in note-list order; the index is
    // rebuilt first when a note or a bar has changed since.
    std::vector<int> stickOrdersInClip (juce::Rectangle<int> clip);
    void paintStick (juce::Graphics& g, const Note& note, float x, bool shared);
    // The dashed lines of consecutive dashed notes at these view x, as painted one by one.
    void paintDashedLines (juce::Graphics& g, const std::vector<float>& xs);

    // A note of the staff as the last index rebuild found it.
    struct IndexedStick
    {
        juce::ValueTree note;
        int tick = 0;
        // Another note of the staff stands at the same tick.
        bool shared = false;
    };

    INoxara& noxara;
    Staff staff;
    VelTagElem tag;
    Tool* tool = nullptr;
    VelLaneTool* velLaneTool = nullptr;
    // The sticks by tick, so a paint of a narrow strip does not visit every note of the staff.
    roll::TickSpanIndex stickIndex;
    std::vector<IndexedStick> indexedSticks;
};
} // namespace nox::ve
