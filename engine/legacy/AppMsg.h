#pragma once

namespace legacy
{
// The main tool's application message: one integer kind.
struct AppMsg
{
    static constexpr int closeKeyEditor = 0;
    static constexpr int openConfiguration = 1;
    static constexpr int closeConfiguration = 2;

    int kind = closeKeyEditor;
};
} // namespace legacy
