#pragma once

#include <juce_core/juce_core.h>

namespace quill::test
{
// Runs xdotool with the arguments (real input and window queries on the X display); true when
// it succeeded, with its trimmed output.
bool xdotool (const juce::StringArray& args, juce::String* output = nullptr, int timeoutMs = 20000);
} // namespace quill::test
