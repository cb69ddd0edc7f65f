#include "support/TestEnvironment.h"

#include "engine/platform/DisplayPresence.h"
#include "engine/state/KitPaths.h"

#include <X11/Xlib.h>
#undef Bool
#undef None
#undef Status

#include <cstdlib>
#include <unistd.h>

namespace quill::test
{
namespace
{
juce::File processHome, home;

juce::File makeFolder (const juce::File& parent, const char* prefix)
{
    auto pattern = parent.getChildFile (juce::String (prefix) + "-XXXXXX").getFullPathName().toStdString();
    if (::mkdtemp (pattern.data()) == nullptr)
        return {};
    return juce::File (pattern);
}

void useHome (const juce::File& folder)
{
    home = folder;
    ::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
}

bool keepHomes() { return std::getenv ("QUILL_KEEP_TEST_HOME") != nullptr; }

// A bare Xvfb has no window manager, so the atoms JUCE sets on its windows do not exist and
// Xlib's default error handler would end the process. Make them, keep the connection open
// (the server forgets atoms when its last client leaves) and ignore errors as JUCE does.
void prepareBareXServer()
{
    ::XSetErrorHandler ([] (::Display*, ::XErrorEvent*) { return 0; });

    if (auto* display = ::XOpenDisplay (nullptr))
    {
        for (auto* name : { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "WM_STATE", "WM_CHANGE_STATE",
                            "_NET_WM_PING", "_NET_WM_STATE", "_NET_WM_STATE_ABOVE", "_NET_WM_STATE_SKIP_TASKBAR",
                            "_NET_WM_STATE_HIDDEN", "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_NORMAL",
                            "_NET_WM_WINDOW_TYPE_COMBO", "_MOTIF_WM_HINTS", "_NET_WM_NAME", "UTF8_STRING",
                            "_NET_WM_ICON", "_NET_ACTIVE_WINDOW", "_NET_WM_PID", "_NET_FRAME_EXTENTS" })
            ::XInternAtom (display, name, 0);
        ::XSync (display, 0);
        static std::unique_ptr<::Display, int (*) (::Display*)> keepAlive (display, ::XCloseDisplay);
    }
}
} // namespace

void TestEnvironment::SetUp()
{
    // mkdtemp, not a "nonexistent child": test processes run in parallel and must never share a HOME.
    processHome = makeFolder (juce::File::getSpecialLocation (juce::File::tempDirectory), "quill-test-home");
    ASSERT_NE (processHome, juce::File());
    useHome (processHome);

    // A test without a display of its own must not borrow the one another test runs on.
    platform::keepOffUnnamedDisplay();
    if (platform::hasDisplay())
        prepareBareXServer();

    juce = std::make_unique<juce::ScopedJuceInitialiser_GUI>();
}

void TestEnvironment::TearDown()
{
    juce.reset();
    if (! keepHomes())
        processHome.deleteRecursively();
}

void FreshHomePerTest::OnTestStart (const ::testing::TestInfo&)
{
    if (processHome != juce::File())
        useHome (makeFolder (processHome, "test"));
}

void FreshHomePerTest::OnTestEnd (const ::testing::TestInfo&)
{
    if (processHome == juce::File() || home == processHome)
        return;
    if (! keepHomes())
        home.deleteRecursively();
    useHome (processHome);
}

juce::File TestEnvironment::getHome() { return home; }

bool pumpMessagesUntil (const std::function<bool()>& predicate, int timeoutMs)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    while (! predicate())
    {
        if (juce::Time::getMillisecondCounter() >= end)
            return predicate();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    }
    return true;
}

void pumpMessagesFor (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

juce::File getKitRoot()    { return KitPaths::getKitRoot(); }
juce::File getTempFolder() { return KitPaths::getTempDirectory(); }

juce::String readBytes (const juce::File& file)
{
    juce::MemoryBlock block;
    file.loadFileAsData (block);
    return block.toString();
}
juce::Array<juce::var> readDialogRequests (const juce::File& log)
{
    juce::StringArray lines;
    log.readLines (lines);
    lines.removeEmptyStrings();

    juce::Array<juce::var> requests;
    for (const auto& line : lines)
        requests.add (juce::JSON::parse (line));
    return requests;
}
} // namespace quill::test
