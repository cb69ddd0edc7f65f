#pragma once

#include <juce_core/juce_core.h>

namespace platform
{
// The environment variables through which tests drive a child process of the application
// (scripted dialog answers, a forced crash). They are compiled only into the builds the tests
// use (the CMake option QUILL_TEST_HOOKS); in the program that is installed for users they
// read as unset, so no environment can make it crash or write dialog texts to a file.
class TestHooks
{
public:
    // The variable's value, or the empty text when it is unset or the hooks are not built in.
    static juce::String read (const char* variable);

    static bool builtIn();
};
} // namespace platform
