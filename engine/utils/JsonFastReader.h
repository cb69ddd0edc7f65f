#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>

// A fast reader of strict JSON into the same values the framework's parser gives, for large
// replies (a whole score is tens of megabytes). It reads only texts whose value it is sure to
// give exactly as the framework would: strict JSON with an object or array at the top and
// nothing after it, numbers the framework reads without overflow, strings the framework's own
// unescaping accepts, and nesting no deeper than the caller's limit. Anything else it leaves
// to the caller's careful path by answering false, so errors and their texts stay the
// framework's.
namespace JsonFastReader
{
// The value of `size` bytes of UTF-8 at `data`, into `result`; false (result untouched) when
// the text is outside what this reader gives exactly.
bool read (const char* data, size_t size, int maxDepth, juce::var& result);
} // namespace JsonFastReader
