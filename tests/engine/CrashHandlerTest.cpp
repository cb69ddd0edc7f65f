#include "engine/CrashHandler.h"

#include <gtest/gtest.h>

namespace
{
// Calls itself `depth` times before it takes the stack, so the stack is deeper than that.
__attribute__ ((noinline)) juce::String stackAtDepth (int depth)
{
    if (depth > 0)
    {
        auto trace = stackAtDepth (depth - 1);
        asm volatile ("" ::: "memory"); // keeps the call from becoming a jump
        return trace;
    }
    return CrashHandler::getStackTrace();
}
} // namespace

TEST (CrashHandlerTest, TheStackTraceIsOneCrlfLineAFrameInnermostFirstAtMostAHundred)
{
    struct Case
    {
        int depth;
        bool capped;
    };
    for (const auto c : { Case { 3, false }, Case { 150, true } })
    {
        SCOPED_TRACE (c.depth);
        const auto trace = stackAtDepth (c.depth);
        EXPECT_TRUE (trace.endsWith ("\r\n"));
        EXPECT_FALSE (trace.replace ("\r\n", "").containsAnyOf ("\r\n")) << "every line ends in CRLF";

        const auto lines = juce::StringArray::fromLines (trace.trimEnd());
        if (c.capped)
            EXPECT_EQ (lines.size(), 100);
        else
            EXPECT_GT (lines.size(), c.depth);
        for (const auto& line : lines)
            EXPECT_TRUE (line.contains ("[0x")) << line;
        // The innermost frame is the capture itself, inside this program.
        EXPECT_TRUE (lines[0].contains ("engine_tests")) << lines[0];
    }
}
