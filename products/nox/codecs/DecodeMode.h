#pragma once

namespace nox::score::io
{
// How a score data reply is applied: in full after opening the score, or as a refresh after an
// undo or a redo, which keeps the key editor's view (its active region and the score metadata).
enum class DecodeMode
{
    full = 0,
    refresh = 1,
};
} // namespace nox::score::io
