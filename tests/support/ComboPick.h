#pragma once

#include "engine/ui/Combo.h"

namespace quill::test
{
// Opens the combo's list and presses the row with the id, as the user picks it; false when no
// row has it.
bool pickInList (ui::Combo& combo, const juce::String& id);
} // namespace quill::test
