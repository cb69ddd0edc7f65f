#include "products/nox/lanes/VelLaneTool.h"

#include "engine/product/IProductActionSender.h"
#include "products/nox/core/INoxara.h"
#include "products/nox/core/actions/DataStr.h"
#include "products/nox/lanes/VelLane.h"

#include <algorithm>

namespace nox::ve
{
VelLaneTool::VelLaneTool (VelLane& l, INoxara& nox)
    : lane (l), noxara (nox)
{
}

cursors::Type VelLaneTool::cursorOfMode (int m)
{
    if (m == modeDraw)
        return cursors::crayon;
    if (m == modeReset)
        return cursors::eraser;
    return cursors::normal;
}

void VelLaneTool::setMode (int newMode)
{
    mode = newMode;
    cursor = cursorOfMode (mode);
    setCanvasCursor (cursor);
}

void VelLaneTool::connectToCanvas (ToolCanvas& canvas)
{
    cursor = cursorOfMode (mode);
    attachToCanvas (canvas, *this, cursor);
}

void VelLaneTool::onMouseMove (const juce::MouseEvent& e)
{
    if (lane.classifyHit (e.position.x, e.position.y).kind == VelLane::Hit::stick)
        setMode (modeDraw);
    else
        setMode (mode == modeReset ? modeReset : modeNone);
}

void VelLaneTool::handleMouseDown (const juce::MouseEvent& e, const void*)
{
    touched.clearAffectedNoteStates();

    // Ctrl and the right button are looked at before the left one: Ctrl with the left button resets.
    if (e.mods.isCtrlDown() || e.mods.isRightButtonDown())
        setMode (modeReset);
    else if (e.mods.isLeftButtonDown())
        setMode (modeDraw);
    else
        setMode (mode);

    updateVelocities (e.position.x, e.position.y);
    lastPoint = e.position;
}

void VelLaneTool::handleMouseDrag (const juce::MouseEvent& e)
{
    updateVelocitiesAlong (lastPoint, e.position);
    lastPoint = e.position;
}

void VelLaneTool::handleMouseUp (const juce::MouseEvent&)
{
    commitEdit();
}

void VelLaneTool::paintHints (ToolCanvas&, juce::Graphics&)
{
}

void VelLaneTool::updateVelocities (float x, float y)
{
    updateVelocitiesAlong ({ x, y }, { x, y });
}

void VelLaneTool::updateVelocitiesAlong (juce::Point<float> from, juce::Point<float> to)
{
    const auto positions = lane.buildPositionSelectionMap();
    const auto found = lane.findNotesBetweenViewX (from.x, to.x);
    const auto hitAt = [&] (int tick, float x) { return lane.isStickAtTickHit (tick, x, x); };

    const auto apply = [&] (int tick, const std::vector<juce::ValueTree>& notes)
    {
        // A stick under the mouse takes the mouse's height, as at a press; one under the
        // previous point was set then. One passed in between takes the height the straight
        // line from point to point has over the middle of the stick.
        auto y = to.y;
        if (! hitAt (tick, to.x))
        {
            if (hitAt (tick, from.x))
                return;
            const auto middle = lane.tickPositionToViewX (tick) + static_cast<float> (VelLane::stickWidth) / 2.0f;
            const auto x = std::clamp (middle, std::min (from.x, to.x), std::max (from.x, to.x));
            y = from.y + (to.y - from.y) * (x - from.x) / (to.x - from.x);
        }

        const auto position = positions.find (tick);
        const auto state = position != positions.end() ? position->second : PositionSelectionState {};
        const auto value = lane.viewYToVal (juce::roundToInt (y));

        for (const auto& note : notes)
            if (VelLane::shouldApplyVelocityToNote (Note (note), state))
                updateVelForNote (note, value);
    };

    // In the order the mouse passes the sticks, which is the order the request lists them.
    if (to.x < from.x)
        for (auto it = found.rbegin(); it != found.rend(); ++it)
            apply (it->first, it->second);
    else
        for (const auto& [tick, notes] : found)
            apply (tick, notes);

    lane.repaint();
}

void VelLaneTool::updateVelForNote (juce::ValueTree tree, int value)
{
    const Note note (tree);

    if (mode == modeReset)
    {
        // A phantom note gets the same two keys; they do not change how it plays.
        tree.setProperty (Note::soundVel, -1, nullptr);
        tree.setProperty (Note::useSoundVel, false, nullptr);
        lane.hideTag();
    }
    else
    {
        if (note.isPhantom())
        {
            tree.setProperty (Note::vel, value, nullptr);
        }
        else
        {
            tree.setProperty (Note::soundVel, value, nullptr);
            tree.setProperty (Note::useSoundVel, true, nullptr);
        }

        // The tag stands at the note's written place, even where its stick stands elsewhere.
        lane.showTag (Poser (note.getBarId(), note.getPos()), value);
    }

    touched.addAffectedNoteState (tree);
}

void VelLaneTool::commitEdit()
{
    // Sent also when nothing was touched: the score side finds no record and changes nothing.
    actions::NoteVel request;
    actions::setArgWithDataStr (request, touched.buildVelocityPayload());
    noxara.getProductActionSender().sendAction (request, false);
    touched.clearAffectedNoteStates();
}
} // namespace nox::ve
