#pragma once

namespace nox
{
// What a press of the tempo tool does by itself: draw tempo nodes or erase them. The right
// button or Ctrl erases in either mode.
enum class TempoToolMode : int
{
    draw = 0,
    erase = 1,
};
} // namespace nox
