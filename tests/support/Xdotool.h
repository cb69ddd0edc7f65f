#pragma once

#include <juce_core/juce_core.h>

namespace quill::test
{
// Runs xdotool (real X input and window queries on the test's display); true when it
// finished and succeeded, with what it printed, trimmed, in output.
bool xdotool (const juce::StringArray& args, juce::String* output = nullptr, int timeoutMs = 20000);

// The id of the first visible window whose name matches the pattern, or "" while none is.
juce::String findVisibleWindow (const juce::String& namePattern);
} // namespace quill::test
