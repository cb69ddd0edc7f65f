#pragma once

#include "products/nox/core/actions/NoteVel.h"
#include "products/nox/editor/lanekit/Cursors.h"
#include "products/nox/editor/lanekit/Tool.h"
#include "products/nox/editor/lanekit/ToolCanvas.h"

namespace nox
{
class INoxara;
}

namespace nox::ve
{
class VelLane;

// The mouse tool of one velocity lane. The left button draws: every note whose stick the
// mouse passes, also between two of its events, takes the velocity of the mouse's height (where some notes of a chord are
// selected, only those). Ctrl or the right button resets: written notes play the score's own
// velocity again. The model changes at once; each gesture ends in one "noteVel" request
// listing every note it touched, once, in the order first touched.
class VelLaneTool : public Tool, public ToolCanvas::HintsPainter
{
public:
    static constexpr int modeNone = 0;
    static constexpr int modeDraw = 1;
    static constexpr int modeReset = 2;

    VelLaneTool (VelLane& lane, INoxara& noxara);

    void connectToCanvas (ToolCanvas& canvas);

    // The lane's hit record is not used: the tool finds the sticks itself.
    void handleMouseDown (const juce::MouseEvent& e, const void* hit) override;
    void handleMouseDrag (const juce::MouseEvent& e) override;
    void handleMouseUp (const juce::MouseEvent& e) override;
    void paintHints (ToolCanvas& canvas, juce::Graphics& g) override;

    // Over a stick the crayon shows; elsewhere the normal arrow, but a reset keeps its eraser
    // until the mouse next passes a stick.
    void onMouseMove (const juce::MouseEvent& e);

    void updateVelocities (float x, float y);
    // Every stick between two mouse points takes the height the straight line between them
    // has where it meets the stick: a quick stroke skips none.
    void updateVelocitiesAlong (juce::Point<float> from, juce::Point<float> to);
    void updateVelForNote (juce::ValueTree note, int value);
    void commitEdit();

    int getMode() const { return mode; }
    cursors::Type getCursor() const { return cursor; }
    const std::vector<juce::ValueTree>& getTouchedNotes() const { return touched.getAffectedNotes(); }

private:
    static cursors::Type cursorOfMode (int mode);
    void setMode (int newMode);

    VelLane& lane;
    INoxara& noxara;
    int mode = modeNone;
    actions::NoteVel touched;
    // Where the mouse was at the gesture's last event.
    juce::Point<float> lastPoint;
    cursors::Type cursor = cursors::normal;
};
} // namespace nox::ve
