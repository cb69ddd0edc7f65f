#pragma once

#include <juce_graphics/juce_graphics.h>

namespace quill::test
{
// Runs xdotool (real X input and window queries on the test's display); true when it
// finished and succeeded, with what it printed, trimmed, in output.
bool xdotool (const juce::StringArray& args, juce::String* output = nullptr, int timeoutMs = 20000);

// The id of the first visible window whose name matches the pattern, or "" while none is.
juce::String findVisibleWindow (const juce::String& namePattern);

// The window's place and size on the screen, empty when xdotool cannot tell.
juce::Rectangle<int> windowGeometry (const juce::String& windowId);
} // namespace quill::test
