/*
 * Calls the button's own mouse handlers directly, press then release at one point.
 */
#include "support/GadgetButtonClick.h"

#include "support/Pixels.h"

namespace quill::test
{
void clickGadgetButton (GadgetButton& button)
{
    button.mouseDown (makeMouseEvent (button, { 5.0f, 5.0f }));
    button.mouseUp (makeMouseEvent (button, { 5.0f, 5.0f }));
}
} // namespace quill::test
