/*
 * Looks for the close button among the window's direct children and calls its mouse handlers,
 * press then release at one point. Deeper children are not searched, and of several buttons the
 * last is pressed.
 */
#include "support/CloseButtonPress.h"

#include "engine/gadget/GadgetCloseButton.h"
#include "support/Pixels.h"

namespace quill::test
{
bool pressCloseButton (juce::Component& window)
{
    GadgetCloseButton* button = nullptr;
    for (auto* child : window.getChildren())
        if (auto* b = dynamic_cast<GadgetCloseButton*> (child))
            button = b;
    if (button == nullptr)
        return false;
    button->mouseDown (makeMouseEvent (*button, { 5, 5 }));
    button->mouseUp (makeMouseEvent (*button, { 5, 5 }));
    return true;
}
} // namespace quill::test
