#pragma once

#include <juce_core/juce_core.h>

// Turns a fatal signal (SIGSEGV, SIGABRT, SIGILL, SIGFPE) into a crash log next to the
// application bundle, an alert that points the user at it, and exit code 1.
//
// A signal handler may only do what is safe in any interrupted state: the allocator, stdio
// and the message thread may all be locked by the thread that crashed. So everything that
// needs them is done at initialize(): the log's path, the texts and the alert's command line
// are prepared once. The handler then writes the log with plain system calls and shows the
// alert from a separate process, this same program started with alertSwitch, which runs
// mac_showCrashMessage. The crashed process waits for that process and ends with _exit(1).
class CrashHandler
{
public:
    // Prepares what the handler needs and installs it for the four signals.
    static void initialize();

    // What the handler writes to and starts, kept in memory of its own; initialize() prepares
    // the application's log file, this program and the application's support address.
    static void prepare (const juce::File& logFile, const juce::File& alertProgram, const juce::String& supportAddress);

    [[noreturn]] static void macSignalHandler (int signal);

    // <folder of the application bundle>/log/nox_crash_log.txt; its folder is created.
    static juce::File getCrashLogFile();

    // The frames of the calling thread, innermost first, one line each ending in CRLF.
    static juce::String getStackTrace();

    // The command line of the alert process: <program> --crash-alert <log path> <support address>.
    static constexpr const char* alertSwitch = "--crash-alert";

    // True when the program was started as the alert process.
    static bool isAlertProcess (int argc, const char* const* argv);

    // The whole run of the alert process; never returns.
    [[noreturn]] static void runAlertProcess (int argc, const char* const* argv);

    // In a build with the test hooks (TestHooks), tests set QUILL_TEST_CRASH to "abort",
    // "segv" or "thread-segv": once installed, the handler is then put to work by a real
    // fault of that kind.
    static constexpr const char* testCrashVariable = "QUILL_TEST_CRASH";
};

// The alert of a crash: names the log and the support address (the application's own when
// the argument is missing or empty), offers to reveal the log in the file manager, and ends
// the process with exit code 1 without running exit handlers or destructors.
[[noreturn]] void mac_showCrashMessage (const char* logFilePath, const char* supportAddress);
