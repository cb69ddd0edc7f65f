#include "engine/kit/CrashHandler.h"

#include "engine/state/AppInfo.h"
#include "engine/state/KitPaths.h"
#include "engine/gui/VexaLookAndFeel.h"
#include "engine/platform/CrashAlert.h"
#include "engine/platform/TestHooks.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <execinfo.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace
{
constexpr int maxFrames = 100;
constexpr const char* logFolderName = "log";
constexpr const char* logFileName = "nox_crash_log.txt";
constexpr const char* crashMessage = "Oops! NOX encountered an error and needs to close.";
constexpr const char* crashInformativeText =
    "To help us resolve this issue as quickly as possible, please click the Open Log File Location button and "
    "send the log (nox_crash_log.txt) to %@.\n\nThanks for your help!";

// Everything the handler reads, filled in before any crash and never freed: plain character
// arrays of the texts' own lengths, so nothing is allocated or destroyed around a crash and
// no path is too long to be kept.
struct Prepared
{
    const char* logFolder = nullptr;
    const char* logFile = nullptr;
    const char* program = nullptr;
    const char* supportAddress = nullptr;
    const char* alertArguments[5] {};
};

Prepared prepared;

// The thread that is reporting a crash (its kernel thread id), 0 while none is.
std::atomic<long> reportingThread { 0 };

// A copy that lives as long as the process (replaced copies of a test's second preparation
// are left behind on purpose: a handler may be reading them).
const char* keep (const juce::String& text)
{
    return ::strdup (text.toRawUTF8());
}

juce::File logFileOf (const juce::File& bundle)
{
    return bundle.getParentDirectory().getChildFile (logFolderName).getChildFile (logFileName);
}

// From here to the handler: only calls that are safe inside a signal handler.

void writeAll (int fd, const char* data, size_t size)
{
    while (size > 0)
    {
        const auto written = ::write (fd, data, size);
        if (written < 0)
        {
            if (errno == EINTR)
                continue;
            return;
        }
        data += written;
        size -= (size_t) written;
    }
}

void writeText (int fd, const char* text)
{
    writeAll (fd, text, std::strlen (text));
}

void writeDecimal (int fd, int value)
{
    char digits[16];
    int n = 0;
    auto magnitude = value < 0 ? -(long long) value : (long long) value;
    do
    {
        digits[n++] = (char) ('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude > 0);
    if (value < 0)
        digits[n++] = '-';

    char text[16];
    for (int i = 0; i < n; ++i)
        text[i] = digits[n - 1 - i];
    writeAll (fd, text, (size_t) n);
}

// As printf's "%p" writes it.
void writeAddress (int fd, const void* address)
{
    auto value = (std::uintptr_t) address;
    if (value == 0)
    {
        writeText (fd, "(nil)");
        return;
    }

    char text[2 + 2 * sizeof (value)];
    int n = (int) sizeof (text);
    while (value != 0)
    {
        text[--n] = "0123456789abcdef"[value & 0xf];
        value >>= 4;
    }
    text[--n] = 'x';
    text[--n] = '0';
    writeAll (fd, text + n, sizeof (text) - (size_t) n);
}

// Copies what is left in `from` to `to`, each line end written as CRLF. Returns whether
// anything was copied.
bool copyWithCrlf (int from, int to)
{
    char in[512];
    char out[2 * sizeof (in)];
    bool copiedAny = false;
    char previous = 0;

    for (;;)
    {
        const auto got = ::read (from, in, sizeof (in));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return copiedAny;

        size_t n = 0;
        for (ssize_t i = 0; i < got; ++i)
        {
            if (in[i] == '\n' && previous != '\r')
                out[n++] = '\r';
            out[n++] = in[i];
            previous = in[i];
        }
        writeAll (to, out, n);
        copiedAny = true;
    }
}

// The frame lines: the system's description of each frame, or its bare address when the
// frames cannot be described.
void writeStackLines (int fd, void* const* frames, int count)
{
    if (count <= 0)
    {
        writeText (fd, "Unable to retrieve stack trace.\r\n");
        return;
    }

    // The descriptions come with LF line ends; they pass through a memory file to get CRLF.
    const int described = ::memfd_create ("crash-stack", MFD_CLOEXEC);
    if (described >= 0)
    {
        ::backtrace_symbols_fd (frames, count, described);
        const bool copied = ::lseek (described, 0, SEEK_SET) == 0 && copyWithCrlf (described, fd);
        ::close (described);
        if (copied)
            return;
    }

    for (int i = 0; i < count; ++i)
    {
        writeAddress (fd, frames[i]);
        writeText (fd, "\r\n");
    }
}

void writeLog (int fd, int signal, void* const* frames, int count)
{
    writeText (fd, "NOX crash log\r\n");
    writeText (fd, "signal: ");
    writeDecimal (fd, signal);
    if (const char* description = ::sigdescr_np (signal))
    {
        writeText (fd, " (");
        writeText (fd, description);
        writeText (fd, ")");
    }
    writeText (fd, "\r\n--- stack ---\r\n");
    writeStackLines (fd, frames, count);
}

// Starts this program as the alert process and waits until the user has answered it.
void showAlertInOwnProcess()
{
    const pid_t child = ::_Fork();
    if (child == 0)
    {
        // The alert starts clean: no signal blocked (the crashing one is, in here) and none of
        // this process's files, sockets or locks held.
        sigset_t none;
        ::sigemptyset (&none);
        ::sigprocmask (SIG_SETMASK, &none, nullptr);
#ifdef SYS_close_range
        ::syscall (SYS_close_range, 3u, ~0u, 0u);
#endif
        ::execve (prepared.program, const_cast<char* const*> (prepared.alertArguments), environ);
        ::_exit (1);
    }

    if (child > 0)
    {
        int status = 0;
        while (::waitpid (child, &status, 0) < 0 && errno == EINTR)
        {
        }
    }
}

// A real fault of the kind the test asked for, on this thread or on a thread of its own
// while this one waits for it.
void crashIfATestAsks()
{
    const auto kindText = platform::TestHooks::read (CrashHandler::testCrashVariable);
    if (kindText.isEmpty())
        return;
    const char* kind = kindText.toRawUTF8();

    const auto badWrite = []
    {
        volatile std::uintptr_t address = 0;
        *reinterpret_cast<volatile int*> (address) = 1;
    };

    if (std::strcmp (kind, "abort") == 0)
        std::abort();
    if (std::strcmp (kind, "segv") == 0)
        badWrite();
    if (std::strcmp (kind, "thread-segv") == 0)
        std::thread (badWrite).join();
}
} // namespace

void CrashHandler::initialize()
{
    std::fputs ("Initializing CrashHandler\n", stderr);
    std::fflush (stderr);

    prepare (logFileOf (KitPaths::getApplicationBundle()), juce::File::getSpecialLocation (juce::File::currentExecutableFile),
             AppInfo().getSupportEmail());

    for (const int signal : { SIGSEGV, SIGABRT, SIGILL, SIGFPE })
        std::signal (signal, &CrashHandler::macSignalHandler);

    crashIfATestAsks();
}

void CrashHandler::prepare (const juce::File& logFile, const juce::File& alertProgram, const juce::String& supportAddress)
{
    prepared.logFolder = keep (logFile.getParentDirectory().getFullPathName());
    prepared.logFile = keep (logFile.getFullPathName());
    prepared.program = keep (alertProgram.getFullPathName());
    prepared.supportAddress = keep (supportAddress);
    prepared.alertArguments[0] = prepared.program;
    prepared.alertArguments[1] = alertSwitch;
    prepared.alertArguments[2] = prepared.logFile != nullptr ? prepared.logFile : "";
    prepared.alertArguments[3] = prepared.supportAddress != nullptr ? prepared.supportAddress : "";
    prepared.alertArguments[4] = nullptr;

    // The first stack capture loads the unwinder, which allocates: do it here, not in the handler.
    void* frame[1];
    ::backtrace (frame, 1);
}

void CrashHandler::macSignalHandler (int signal)
{
    const long self = ::syscall (SYS_gettid);
    long expected = 0;
    if (! reportingThread.compare_exchange_strong (expected, self))
    {
        // A fault while reporting ends at once; a crash on another thread waits for the
        // report under way, whose end ends the whole process.
        if (expected == self)
            ::_exit (1);
        for (;;)
            ::pause();
    }

    void* frames[maxFrames];
    const int count = ::backtrace (frames, maxFrames);

    if (prepared.logFolder != nullptr && prepared.logFile != nullptr)
    {
        ::mkdir (prepared.logFolder, 0777);
        const int fd = ::open (prepared.logFile, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd >= 0)
        {
            writeLog (fd, signal, frames, count);
            ::close (fd);
        }
    }

    // Whatever happened to the log: the alert names it all the same.
    if (prepared.program != nullptr)
        showAlertInOwnProcess();

    ::_exit (1);
}

juce::File CrashHandler::getCrashLogFile()
{
    const auto file = logFileOf (KitPaths::getApplicationBundle());
    file.getParentDirectory().createDirectory();
    return file;
}

juce::String CrashHandler::getStackTrace()
{
    void* frames[maxFrames];
    const int count = ::backtrace (frames, maxFrames);
    if (count <= 0)
        return "Unable to retrieve stack trace.\r\n";

    // Outside a signal handler the descriptions can be had in memory, with no file in between.
    juce::String text;
    if (char** described = ::backtrace_symbols (frames, count))
    {
        for (int i = 0; i < count; ++i)
            text << juce::String::fromUTF8 (described[i]) << "\r\n";
        std::free (described);
        return text;
    }

    for (int i = 0; i < count; ++i)
        text << juce::String::formatted ("%p", frames[i]) << "\r\n";
    return text;
}

bool CrashHandler::isAlertProcess (int argc, const char* const* argv)
{
    return argc >= 2 && argv[1] != nullptr && std::strcmp (argv[1], alertSwitch) == 0;
}

void CrashHandler::runAlertProcess (int argc, const char* const* argv)
{
    mac_showCrashMessage (argc > 2 ? argv[2] : "", argc > 3 ? argv[3] : nullptr);
}

void mac_showCrashMessage (const char* logFilePath, const char* supportAddress)
{
    // This runs on the main thread of a process of its own: nothing here waits for the
    // thread that crashed.
    const auto address = (supportAddress != nullptr && *supportAddress != 0) ? juce::String::fromUTF8 (supportAddress)
                                                                             : AppInfo().getSupportEmail();
    const auto informativeText = juce::String (crashInformativeText).replace ("%@", address);

    auto choice = platform::CrashAlert::Choice::close;
    {
        juce::ScopedJuceInitialiser_GUI framework;
        VexaLookAndFeel lookAndFeel;
        juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);
        choice = platform::CrashAlert::ask (crashMessage, informativeText);
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    }

    if (choice == platform::CrashAlert::Choice::openLogFileLocation && logFilePath != nullptr && *logFilePath != 0)
        platform::CrashAlert::revealInFileManager (juce::File (juce::String::fromUTF8 (logFilePath)));

    ::_exit (1);
}
