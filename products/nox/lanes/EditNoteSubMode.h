#pragma once

namespace nox::roll
{
// What dragging a note changes: its place, or one of its ends.
enum class EditNoteSubMode
{
    move = 0,
    resizeStart = 1,
    resizeEnd = 2,
};
} // namespace nox::roll
