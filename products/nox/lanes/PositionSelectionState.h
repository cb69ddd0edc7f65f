#pragma once

namespace nox::ve
{
// The notes of one staff that stand at one global tick in the velocity lane: how many, and
// how many of them are selected.
struct PositionSelectionState
{
    int count = 0;
    int selectedCount = 0;
};
} // namespace nox::ve
