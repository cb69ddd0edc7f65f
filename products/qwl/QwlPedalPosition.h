#pragma once

namespace qwl
{
// Where one harp pedal stands; stored as an int.
enum class QwlPedalPosition : int
{
    natural = 0,
    sharp = 1,
    flat = 2,
};
} // namespace qwl
