#pragma once

#include <juce_core/juce_core.h>

namespace nox
{
// The key editor's edit tool: the pointer, or the pen that draws phantom notes.
// Stored as text; any text it does not know reads as the first value.
class KeyEditorActiveTool
{
public:
    enum Value { pointer = 0, phantom = 1 };

    KeyEditorActiveTool() = default;
    KeyEditorActiveTool (int v) : value (v) {}

    static KeyEditorActiveTool fromString (const juce::String& text);
    // A value outside the table writes the first value's text.
    juce::String toString() const;

    bool operator== (const KeyEditorActiveTool&) const = default;

    int value = pointer;
};
} // namespace nox
