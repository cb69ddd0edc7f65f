/*
 * Ties a tool to a canvas by installing its hints painter and cursor there, and removes that
 * painter when the tool is destroyed.
 */
#include "products/nox/editor/lanekit/Tool.h"

namespace nox
{
void Tool::handleMouseMove (const juce::MouseEvent&)
{
}

Tool::~Tool()
{
    // The canvas may be gone already, or another painter may have taken this one's place; that
    // newer painter must stay.
    if (auto* c = canvas.getComponent(); c != nullptr && installedPainter != nullptr
                                         && c->getHintsPainter() == installedPainter)
        c->setHintsPainter (nullptr);
}

void Tool::attachToCanvas (ToolCanvas& target, ToolCanvas::HintsPainter& painter, cursors::Type cursor)
{
    target.setHintsPainter (&painter);
    installedPainter = &painter;
    canvas = &target;
    setCanvasCursor (cursor);
}

void Tool::setCanvasCursor (cursors::Type cursor)
{
    if (auto* c = canvas.getComponent())
        c->setMouseCursor (cursors::get (cursor));
}
} // namespace nox
