/*
 * Sends the undo on the press itself; the base class's mouse-up only sets the look back to
 * hovered.
 */
#include "products/nox/editor/UndoButton.h"

#include "products/nox/core/INoxara.h"

#include <EmbeddedResources.h>

namespace nox
{
UndoButton::UndoButton (INoxara& n)
    : UndoRedoButton (n, embedded::resources::undo_svg, embedded::resources::undo_svgSize)
{
}

void UndoButton::mouseDown (const juce::MouseEvent&)
{
    setState (pressed);
    noxara.sendUndo();
}
} // namespace nox
