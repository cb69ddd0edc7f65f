/*
 * Checks the life cycle of a Kit: what construction, start and shut-down each do, and how requests
 * to quit reach the function set by setRequestQuit. Crash handlers belong to construction of a
 * standalone kit, while the registrar, the timer and the stored state depend on start. Registry
 * entries, signal handlers and files outlast a single Kit, so the tests compare with an earlier
 * count or reset them first.
 */
#include "engine/kit/CrashHandler.h"
#include "engine/kit/Kit.h"
#include "engine/state/KitPaths.h"
#include "engine/product/ProductMgr.h"
#include "engine/product/ProductRegistrations.h"
#include "engine/product/ProductRegistry.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <csignal>

namespace
{
namespace kit_test
{
TEST (KitTest, StartRunsTheRegistrarAndOnlyAStartedKernelStoresTheApplicationState)
{
    // The first check below presumes that no such file is there when the test begins.
    const auto appStateFile = KitPaths::getTempDirectory().getChildFile ("AppState.xml");
    Kit kit (KitShellKind::standalone);
    int registrarRuns = 0;
    kit.setProductRegistrar ([&] { ++registrarRuns; vexa_registerAllProducts(); });

    kit.shutDown();
    EXPECT_FALSE (appStateFile.exists()) << "a kernel that never started stores nothing";

    // The registry is reached through a static function and already holds entries, so the growth
    // is checked, not the total.
    const auto before = ProductRegistry::getEntries().size();
    kit.start();
    EXPECT_EQ (registrarRuns, 1);
    EXPECT_EQ (ProductRegistry::getEntries().size(), before + 14) << "every tool registered a second time";
    EXPECT_TRUE (kit.isStarted());

    // Brings the OTQ tool into play; without it the checks on its removal and on its state file
    // would have nothing to look at.
    kit.getProductMgr().processHostMessageStr ("OTQ", "USER_TRIGGER", "");
    kit.shutDown();
    EXPECT_TRUE (appStateFile.existsAsFile());
    EXPECT_EQ (kit.getProductMgr().findProductByCode ("OTQ"), nullptr) << "tools are destroyed at shut-down";
    EXPECT_TRUE (KitPaths::getTempDirectory().getChildFile ("Ostrolin/state.xml").existsAsFile());

    // Removed so that a second store would show up as a new file.
    ASSERT_TRUE (appStateFile.deleteFile());
    kit.shutDown();
    EXPECT_FALSE (appStateFile.exists()) << "a second shut-down does nothing";
}

TEST (KitTest, TheHostAliveTimerAsksToQuitAtEveryTickWhileTheHostIsAway)
{
    Kit kit (KitShellKind::standalone);
    int quitRequests = 0;
    kit.setRequestQuit ([&] { ++quitRequests; });
    kit.start();
    // The callback just counts and nothing really quits, so repeated requests can be seen. The
    // test relies on the host not running.
    EXPECT_TRUE (quill::test::pumpMessagesUntil ([&] { return quitRequests >= 2; }, 5000));
    kit.shutDown();
    const auto afterShutDown = quitRequests;
    // Messages keep flowing after shut-down, so that a timer still running would have the chance
    // to fire.
    quill::test::pumpMessagesFor (1300);
    EXPECT_EQ (quitRequests, afterShutDown) << "the timer stops at shut-down";
}

TEST (KitTest, OnlyAStandaloneKernelInstallsTheCrashHandler)
{
    const int fatalSignals[] { SIGSEGV, SIGABRT, SIGILL, SIGFPE };
    const auto handlerOf = [] (int signal)
    {
        struct sigaction current {};
        ::sigaction (signal, nullptr, &current);
        return current.sa_handler;
    };
    // Handlers are process-wide, so one installed by an earlier Kit would otherwise spoil the
    // check on the plugin kit.
    for (const int signal : fatalSignals)
        std::signal (signal, SIG_DFL);

    {
        Kit plugin (KitShellKind::plugin);
        for (const int signal : fatalSignals)
            EXPECT_EQ (handlerOf (signal), SIG_DFL) << signal;
    }
    {
        Kit standalone (KitShellKind::standalone);
        for (const int signal : fatalSignals)
            EXPECT_EQ (handlerOf (signal), &CrashHandler::macSignalHandler) << signal;
    }
    EXPECT_NE (handlerOf (SIGBUS), &CrashHandler::macSignalHandler) << "no other signal";
}

TEST (KitTest, AToolAsksToQuitThroughTheKernelsQuitPath)
{
    Kit kit (KitShellKind::standalone);
    // This kit has no registrar and is not started, so OTQ must already be in the shared registry.
    auto* tool = kit.getProductMgr().getOrCreateProduct ("OTQ");
    ASSERT_NE (tool, nullptr);

    tool->requestApplicationQuit();  // no quit function yet: nothing happens

    int quitRequests = 0;
    kit.setRequestQuit ([&] { ++quitRequests; });
    tool->requestApplicationQuit();
    EXPECT_EQ (quitRequests, 1) << "a tool made before the quit function was set reaches it too";

    kit.setRequestQuit (nullptr);
    // Clearing the function cuts off existing tools too, so the count stays at 1.
    tool->requestApplicationQuit();
    EXPECT_EQ (quitRequests, 1);
}
} // namespace kit_test
} // namespace
