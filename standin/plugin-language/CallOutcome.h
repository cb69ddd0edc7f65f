#pragma once

#include "standin/plugin-language/ScriptError.h"
#include "standin/plugin-language/ScriptValue.h"

namespace standin
{
// The end of one call into a plug-in.
struct CallOutcome
{
    enum class Status
    {
        returned, // the method ended normally (with or without a return value)
        exited,   // ExitPlugin ended the run quietly
        stopped,  // StopPlugin ended the run with a message (in `error`)
        failed    // a script error (in `error`)
    };

    Status status = Status::failed;
    ScriptValue value;  // the returned value
    juce::var result;   // the same as the host's remote interface would carry it
    ScriptError error;
    std::int64_t steps = 0; // statements the run executed

    bool succeeded() const { return status == Status::returned || status == Status::exited; }
};
} // namespace standin
