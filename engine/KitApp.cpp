/*
 * Runs the application around one Kit, which is either started or used just to install files.
 * initialise() chooses between the two: a setup switch, or a host that is not alive, leads to
 * runSetup(), which installs the plug-in files and stops the message loop. Otherwise the kit
 * starts and takes the messages waiting in the host's outbox, as it does again when another
 * instance is launched.
 */
#include "engine/KitApp.h"

#include "engine/ProductMgr.h"
#include "engine/ProductRegistrations.h"
#include "engine/ProjectInfo.h"
#include "engine/comm/Comm.h"

namespace
{
const std::vector<juce::String> allProductCodes { "NOX", "QWL", "SDQ", "OTQ", "FNX", "DVX", "BWY",
                                                  "TRV", "TZQ", "CRV", "MRQ", "BNK", "IZT", "WDK" };
}

KitApp::KitApp()
    : kit (std::make_unique<Kit> (KitShellKind::standalone))
{
    kit->setRequestQuit ([] { juce::MessageManager::getInstance()->stopDispatchLoop(); });
    kit->setProductRegistrar ([] { vexa_registerAllProducts(); });
}

KitApp::~KitApp() = default;

const juce::String KitApp::getApplicationName()    { return ProjectInfo::getProjectName(); }
const juce::String KitApp::getApplicationVersion() { return ProjectInfo::getVersionString(); }

bool KitApp::hasSetupSwitch (const juce::String& commandLine)
{
    return commandLine.containsIgnoreCase ("--from-installer") || commandLine.containsIgnoreCase ("--from-setup");
}

void KitApp::initialise (const juce::String& commandLine)
{
    launchedWithoutSetupSwitch = ! hasSetupSwitch (commandLine);
    // The host is looked for only when no switch was given, since a switch alone decides for
    // setup.
    setupMode = ! launchedWithoutSetupSwitch || ! kit->getComm()->isMasterAlive();

    if (setupMode)
    {
        runSetup();
        return;
    }

    kit->start();
    kit->processHostOutbox();
}

void KitApp::runSetup()
{
    auto& products = kit->getProductMgr();
    products.installEnginePlgFile();
    products.installPlgFilesForProducts (allProductCodes);

    // Without a switch, setup mode can only mean that the host was not found, so the user is told;
    // an installer's run shows no box.
    if (launchedWithoutSetupSwitch)
        juce::NativeMessageBox::showMessageBox (
            juce::MessageBoxIconType::InfoIcon, getApplicationName(),
            "Welcome!\n\nSibelius is not running.\n\nTo use this tool, please open Sibelius and launch it from the Home > Plugins menu.");

    juce::MessageManager::getInstance()->stopDispatchLoop();
}

void KitApp::shutdown()
{
    kit->shutDown();
}

void KitApp::anotherInstanceStarted (const juce::String&)
{
    kit->processHostOutbox();
}

void KitApp::systemRequestedQuit()
{
    juce::MessageManager::getInstance()->stopDispatchLoop();
}
