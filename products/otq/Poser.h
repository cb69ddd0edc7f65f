#pragma once

#include <cstdint>

namespace otq
{
// A location in the walking-bass model: a bar number and a position in ticks from that bar's
// start (256 to a quarter note), or no location at all.
class Poser
{
public:
    Poser() = default;
    Poser (std::int32_t bar, std::int32_t position) : clear (false), bar (bar), position (position) {}

    bool isClear() const { return clear; }

    bool operator== (const Poser&) const = default;

    bool clear = true;
    std::int32_t bar = 0;
    std::int32_t position = 0;
};
} // namespace otq
