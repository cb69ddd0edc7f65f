#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <cstddef>
#include <span>

namespace nox::score::io
{
// The members of a metadata object that are written under a short key and, in older data,
// may come under a long one. A member is read under its short key first, then its long key.
class KeyPairs
{
public:
    struct Pair
    {
        const char* shortKey;
        const char* longKey;
    };

    template <std::size_t N>
    constexpr KeyPairs (const std::array<Pair, N>& table) : pairs (table)
    {
    }

    // A short key outside the table stands for itself alone.
    bool has (const juce::DynamicObject& object, const char* shortKey) const;
    juce::var get (const juce::DynamicObject& object, const char* shortKey) const;

private:
    std::span<const Pair> pairs;

    const char* longKeyOf (const char* shortKey) const;
};
} // namespace nox::score::io
