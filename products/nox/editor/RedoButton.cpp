/*
 * Gives the shared undo/redo button its redo icon and, on a press, sets the pressed state before
 * sending the request.
 */
#include "products/nox/editor/RedoButton.h"

#include "products/nox/core/INoxara.h"

#include <EmbeddedResources.h>

namespace nox
{
RedoButton::RedoButton (INoxara& n)
    : UndoRedoButton (n, embedded::resources::redo_svg, embedded::resources::redo_svgSize)
{
}

void RedoButton::mouseDown (const juce::MouseEvent&)
{
    setState (pressed);
    noxara.sendRedo();
}
} // namespace nox
