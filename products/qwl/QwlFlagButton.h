#pragma once

#include "engine/gadget/GadgetButton.h"
#include "products/qwl/QwlState.h"

namespace qwl
{
// Makes the button a toggle lit by the state's flag under key, an absent key counting as
// whenAbsent; a press writes the negation of what it shows.
void bindFlagButton (GadgetButton& button, QwlState state, const juce::Identifier& key, bool whenAbsent);
} // namespace qwl
