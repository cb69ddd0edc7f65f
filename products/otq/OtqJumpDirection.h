#pragma once

namespace otq
{
// Which way a segment's jump note goes from its start note.
enum class OtqJumpDirection
{
    Up = 0,
    Down = 1
};
} // namespace otq
