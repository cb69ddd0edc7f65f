#pragma once

namespace sdq
{
// The state of one hole of a flute fingering.
enum class SdqHolePosition
{
    Open = 0,
    Covered = 1,
    HalfCovered = 2
};
} // namespace sdq
