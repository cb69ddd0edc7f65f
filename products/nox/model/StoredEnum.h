#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>

namespace nox
{
// An enumeration stored as text, its values numbered from 0 in the order of its text table.
// Any text it does not know reads as the first value, and a value outside the table writes
// the first value's text. The enumeration derives from it and gives the table as `texts`.
template <typename Enumeration>
class StoredEnum
{
public:
    StoredEnum() = default;
    StoredEnum (int v) : value (v) {}

    static Enumeration fromString (const juce::String& text)
    {
        const auto& texts = Enumeration::texts;
        for (std::size_t i = 0; i < texts.size(); ++i)
            if (text == texts[i])
                return Enumeration (static_cast<int> (i));

        return Enumeration();
    }

    juce::String toString() const
    {
        const auto& texts = Enumeration::texts;
        if (value < 0 || value >= static_cast<int> (texts.size()))
            return texts[0];

        return texts[static_cast<std::size_t> (value)];
    }

    bool operator== (const StoredEnum&) const = default;

    int value = 0;
};
} // namespace nox
