#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace quill::test
{
// Presses and releases the tool window's own close button, as the user's click would; false
// when the window has none.
bool pressCloseButton (juce::Component& window);
} // namespace quill::test
