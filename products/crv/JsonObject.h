#pragma once

#include <juce_core/juce_core.h>

namespace crv
{
// A JSON object as the framework parses one. The framework's own isObject() is true for
// arrays as well, which the clip payloads must not take for objects.
inline bool isJsonObject (const juce::var& value)
{
    return value.getDynamicObject() != nullptr;
}
} // namespace crv
