#pragma once

#include "engine/comm/web-socket/WebSocketAction.h"

#include <string>

namespace nox::actions
{
// Most of the main tool's requests carry one text that the score side splits at its own
// separators: the argument becomes {"dataStr": text}.
void setArgWithDataStr (WebSocketAction& action, juce::StringRef dataStr);

// User text (staff names, labels) inside a data string: "%" first, then "," ":" ";" "|" are
// written as "%25" "%2C" "%3A" "%3B" "%7C", so the text can hold any of the separators and the
// score side gets it back whole by decoding in the opposite order.
juce::String escapeDataStrText (juce::StringRef text);

// Appends an int in decimal. Long data strings are built in a std::string, which grows
// geometrically; appending to a juce::String copies the whole text whenever it runs out of room.
void appendDecimal (std::string& text, int value);
} // namespace nox::actions
