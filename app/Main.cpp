#include "engine/kit/CrashHandler.h"
#include "engine/kit/KitApp.h"
#include "engine/platform/DisplayPresence.h"

namespace
{
juce::JUCEApplicationBase* createKitApp()
{
    return new KitApp();
}
} // namespace

// The program is also the crash alert of an earlier run of itself. That run is recognised
// first, before any application object or kernel exists: it takes no single-instance lock,
// reads no state and starts no tool.
int main (int argc, char* argv[])
{
    platform::keepOffUnnamedDisplay();

    if (CrashHandler::isAlertProcess (argc, argv))
        CrashHandler::runAlertProcess (argc, argv);

    juce::JUCEApplicationBase::createInstance = &createKitApp;
    return juce::JUCEApplicationBase::main (argc, (const char**) argv);
}
