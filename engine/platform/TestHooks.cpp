/*
 * Both methods depend on the compile-time switch QUILL_TEST_HOOKS; without it, read does not
 * consult the environment at all.
 */
#include "engine/platform/TestHooks.h"

namespace platform
{
juce::String TestHooks::read ([[maybe_unused]] const char* variable)
{
#if QUILL_TEST_HOOKS
    return juce::SystemStats::getEnvironmentVariable (variable, {});
#else
    return {};
#endif
}

bool TestHooks::builtIn()
{
    return QUILL_TEST_HOOKS != 0;
}
} // namespace platform
