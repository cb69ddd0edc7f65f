#pragma once

#include "products/nox/editor/lanekit/Cursors.h"
#include "products/nox/editor/lanekit/ToolCanvas.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace nox
{
// What a gesture in a lane means: the lane builds a hit record for a press and hands it with
// the mouse events to its tool, which changes the model, paints hints on its canvas and sends
// the request. Concrete tools also derive from ToolCanvas::HintsPainter.
class Tool
{
public:
    // `hit` points to the record the lane built for this press, of the lane's own type; it
    // lives only for the call.
    virtual void handleMouseDown (const juce::MouseEvent& e, const void* hit) = 0;
    virtual void handleMouseDrag (const juce::MouseEvent& e) = 0;
    virtual void handleMouseUp (const juce::MouseEvent& e) = 0;
    virtual void handleMouseMove (const juce::MouseEvent& e);
    // Takes the tool's hints off its canvas when it is still installed there.
    virtual ~Tool();

    ToolCanvas* getCanvas() const { return canvas.getComponent(); }

protected:
    // Installs the painter (the concrete tool itself) on the canvas, remembers the canvas and
    // sets its cursor. The canvas may be destroyed before the tool.
    void attachToCanvas (ToolCanvas& target, ToolCanvas::HintsPainter& painter, cursors::Type cursor);
    // Sets the remembered canvas's cursor; nothing when it is gone.
    void setCanvasCursor (cursors::Type cursor);

private:
    juce::Component::SafePointer<ToolCanvas> canvas;
    ToolCanvas::HintsPainter* installedPainter = nullptr;
};
} // namespace nox
