#pragma once

#include "products/nox/model/Staff.h"

namespace nox::roll
{
class RollNote;

// What a press in a roll grid met: land, or a note's body or one of its edges. The staff is
// the grid's in every case, so a tool can tell which staff was pressed between notes.
struct RollHitResult
{
    enum Kind
    {
        land = 0,
        body = 1,
        leftEdge = 2,
        rightEdge = 3,
    };

    int kind = land;
    RollNote* note = nullptr;
    Staff staff { juce::ValueTree() };
};
} // namespace nox::roll
