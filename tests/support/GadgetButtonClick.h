#pragma once

#include "engine/gadget/GadgetButton.h"

namespace quill::test
{
// A left press and release near the button's top-left corner, given to the button itself.
void clickGadgetButton (GadgetButton& button);
} // namespace quill::test
