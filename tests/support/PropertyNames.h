#pragma once

#include <juce_core/juce_core.h>

namespace quill::test
{
// The names of an object's properties in their order; empty for anything but an object.
inline juce::StringArray propertyNames (const juce::var& object)
{
    juce::StringArray names;
    if (auto* dynamic = object.getDynamicObject())
        for (const auto& property : dynamic->getProperties())
            names.add (property.name.toString());
    return names;
}
} // namespace quill::test
