#pragma once

#include <juce_core/juce_core.h>

namespace comm
{
// A tool's script answers a request that changed nothing with {"success": false, "error":
// text}, so that the tool's window can say why. The text of such an answer; empty for any
// other answer (no answer, a success, or a reply of another shape).
juce::String scriptFailureText (const juce::var& reply);
} // namespace comm
