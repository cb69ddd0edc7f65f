#pragma once

#include <juce_core/juce_core.h>

// JSON from outside the program (the host's replies), read with the framework's parser after
// a check of the text: the parser overflows on integers of 19 digits or more and recurses once
// per nesting level.
namespace JsonText
{
// Arrays and objects nested deeper than this make the text unreadable.
constexpr int maxDepth = 256;

// The value of the text, as the framework's parser reads it, except that a number whose
// integer part has 19 digits or more, or whose exponent has 5 or more, is read as the nearest
// double. Void when the text does not parse, nests deeper than maxDepth or holds a minus that
// starts no number.
juce::var parse (const juce::String& text);

// Received bytes as text: valid UTF-8 as it is, anything else as the empty text (which parses
// to nothing). The framework's strings must hold valid UTF-8: copying one that does not
// writes past the copy's end.
juce::String textFromBytes (const void* data, size_t size);

// The same, telling whether the text parsed.
juce::Result parse (const juce::String& text, juce::var& result);
} // namespace JsonText
