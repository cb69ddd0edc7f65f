#pragma once

namespace standin
{
class ScriptHost;

// The language's global functions: Trace, text functions (Length, CharAt, Substring, Asc,
// Chr, JoinStrings, SplitString), containers (CreateDictionary, CreateSparseArray), tests
// (IsObject, IsValid), rounding (Round, RoundUp, RoundDown), the plug-in menu
// (AddToPluginsMenu) and ending a run (ExitPlugin, StopPlugin).
class BuiltinFunctions
{
public:
    static void addTo (ScriptHost& host);
};
} // namespace standin
