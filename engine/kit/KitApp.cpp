#include "engine/kit/KitApp.h"

#include "engine/state/KitPaths.h"
#include "engine/product/ProductMgr.h"
#include "engine/product/ProductRegistrations.h"
#include "engine/state/ProjectInfo.h"
#include "engine/comm/Comm.h"
#include "engine/platform/DialogService.h"

KitApp::KitApp()
    : kit (std::make_unique<Kit> (KitShellKind::standalone))
{
    kit->setRequestQuit ([] { juce::MessageManager::getInstance()->stopDispatchLoop(); });
    kit->setProductRegistrar ([] { vexa_registerAllProducts(); });
    juce::Desktop::getInstance().setDefaultLookAndFeel (&lookAndFeel);
}

KitApp::~KitApp()
{
    kit.reset();
    // Nothing may still point at the look-and-feel when it goes.
    juce::Desktop::getInstance().setDefaultLookAndFeel (nullptr);
}

const juce::String KitApp::getApplicationName()    { return ProjectInfo::getProjectName(); }
const juce::String KitApp::getApplicationVersion() { return ProjectInfo::getVersionString(); }

bool KitApp::hasSetupSwitch (const juce::String& commandLine)
{
    return commandLine.containsIgnoreCase ("--from-installer") || commandLine.containsIgnoreCase ("--from-setup");
}

void KitApp::initialise (const juce::String& commandLine)
{
    singleInstance = std::make_unique<platform::SingleInstance> (KitPaths::getKitRoot());
    if (! singleInstance->becomePrimary())
    {
        // Another instance runs: it reads the host outbox again; this process ends having
        // started nothing and written nothing.
        singleInstance->sendToPrimary (commandLine);
        juce::MessageManager::getInstance()->stopDispatchLoop();
        return;
    }

    // The process runs without a Dock icon or menu bar on the host's other platform; a Linux
    // process has neither to begin with, so there is nothing to change here.
    launchedWithoutSetupSwitch = ! hasSetupSwitch (commandLine);
    setupMode = ! launchedWithoutSetupSwitch || ! kit->getComm()->isMasterAlive();

    if (setupMode)
    {
        runSetup();
        return;
    }

    // Looked up at delivery: a hand-over still queued at quit must not reach a destroyed application.
    singleInstance->listen ([] (juce::String otherCommandLine)
    {
        if (auto* app = juce::JUCEApplicationBase::getInstance())
            app->anotherInstanceStarted (otherCommandLine);
    });
    kit->start();
    kit->processHostOutbox();
}

void KitApp::runSetup()
{
    auto& products = kit->getProductMgr();
    products.installEnginePlgFile();
    products.installPlgFilesForProducts (vexa_allProductCodes());

    if (launchedWithoutSetupSwitch)
        platform::DialogService::showSetupMessage (
            getApplicationName(),
            "Welcome!\n\nSibelius is not running.\n\nTo use this tool, please open Sibelius and launch it from the Home > Plugins menu.");

    juce::MessageManager::getInstance()->stopDispatchLoop();
}

void KitApp::shutdown()
{
    kit->shutDown();
    singleInstance.reset();
}

void KitApp::anotherInstanceStarted (const juce::String&)
{
    kit->processHostOutbox();
}

void KitApp::systemRequestedQuit()
{
    juce::MessageManager::getInstance()->stopDispatchLoop();
}
