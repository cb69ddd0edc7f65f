#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace platform
{
// Opens an existing file or folder in the desktop's default application for it (a folder in
// the file manager). Every tool opens files and folders through here.
//
// The desktop's opener, xdg-open, is started directly with the path as its one argument: no
// shell reads the path, and the path is never run as a program.
//
// Tests replace the opening in two ways:
// - in the test process, with setInterceptorForTesting;
// - in a child process of a build with the test hooks (TestHooks), with the environment
//   variable QUILL_TEST_OPEN_LOG naming a file: nothing is opened, and each path is appended
//   to that file as one line.
class Opener
{
public:
    using Interceptor = std::function<void (const juce::File&)>;

    // False when the target does not exist or the opener could not be started; true when it
    // was started (or a test took the request).
    static bool open (const juce::File& target);

    // An empty interceptor brings the real opener back.
    static void setInterceptorForTesting (Interceptor interceptor);

    static constexpr const char* logVariable = "QUILL_TEST_OPEN_LOG";
    static constexpr const char* program = "xdg-open";
};
} // namespace platform
