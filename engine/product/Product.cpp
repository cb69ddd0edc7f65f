/*
 * Supplies what tools have in common: sending to the host, opening, files and window placement.
 * ProductMgr fills in the private pointers after construction, so code here checks them and drops
 * the request when one is null. A host message enters at processHostMessageStr, passes through
 * openInterface, which tracks the first opening, and ends in the tool's own onOpenInterface. State
 * and preference files both go through TreeFiles but live in different folders, each named after
 * getInternalName.
 */
#include "engine/product/Product.h"

#include "engine/gadget/Gadget2.h"
#include "engine/product/IActionSender.h"
#include "engine/state/KitPaths.h"
#include "engine/state/TreeFiles.h"
#include "engine/comm/Comm.h"
#include "engine/gfx/Dialogs.h"
#include "engine/platform/DisplayPresence.h"

void Product::sendAction (WebSocketAction& action, bool pressureLimited)
{
    if (actionSender != nullptr)
        actionSender->sendAction (getInternalName(), action, pressureLimited);
}

void Product::sendActionWithPressureLimit (WebSocketAction& action)
{
    if (actionSender != nullptr)
        actionSender->sendActionWithPressureLimit (getInternalName(), action);
}

void Product::sendActionConnectionRequest (std::function<void (juce::var)> callback)
{
    // Without a sender the callback is discarded uncalled, so a caller cannot count on an answer.
    if (actionSender != nullptr)
        actionSender->sendActionConnectionRequest (std::move (callback));
}

void Product::purgePlaybackPendingResponses()
{
    if (comm != nullptr)
        comm->purgePlaybackPendingResponses();
}

juce::File Product::getPreferencesDir()
{
    return KitPaths::getKitRoot().getChildFile ("Preferences").getChildFile (getInternalName());
}

juce::File Product::getOrCreatePreferencesDir()
{
    auto dir = getPreferencesDir();
    if (! dir.isDirectory())
        dir.createDirectory();
    return dir;
}

void Product::processHostMessageStr (juce::StringRef message, juce::StringRef payload)
{
    if (juce::String (message) == "USER_TRIGGER")
        openInterface (payload);
}

void Product::openInterface (juce::String payload)
{
    // A trigger that arrives while the first opening still runs (a modal loop inside it)
    // is dropped rather than nested.
    if (firstOpeningInProgress)
        return;

    // Taken before the call, since openedBefore changes only after onOpenInterface returns. The
    // first trigger passes true, one arriving during that call is dropped, and the next one after
    // it passes false.
    const bool firstTime = ! openedBefore;
    if (firstTime)
        firstOpeningInProgress = true;

    onOpenInterface (firstTime, payload);

    if (firstTime)
    {
        openedBefore = true;
        firstOpeningInProgress = false;
    }
}

juce::File Product::getStateDir()
{
    return KitPaths::getTempDirectory().getChildFile (getInternalName());
}

void Product::storeStateFile (juce::ValueTree tree, juce::String fileName)
{
    TreeFiles::writeTree (getStateDir().getChildFile (fileName), tree);
}

void Product::attemptRetrieveStateFile (juce::ValueTree& tree, juce::String fileName)
{
    TreeFiles::readTree (getStateDir().getChildFile (fileName), tree);
}

void Product::attemptRetrieveStateFile (juce::ValueTree& tree, juce::String fileName,
                                        const std::function<bool (const juce::ValueTree&)>& isReadable)
{
    TreeFiles::readTree (getStateDir().getChildFile (fileName), tree, isReadable);
}

void Product::tellPayloadUnreadable()
{
    // The text is built now and captured by value, so the posted call does not touch this tool,
    // which may be gone by the time the box appears.
    const auto message = "What the score holds for " + getDisplayName()
                         + " could not be read. The tool opens with its defaults in its place.";
    juce::MessageManager::callAsync ([message] { gfx::alert (message, nullptr); });
}

void Product::storePreferencesFile (juce::ValueTree tree, juce::String fileName)
{
    // Unlike storeStateFile, this goes through writeTreeIfValid and asks for the folder to be
    // created first.
    TreeFiles::writeTreeIfValid (getOrCreatePreferencesDir().getChildFile (fileName), tree);
}

void Product::attemptRetrievePreferencesFile (juce::ValueTree& tree, juce::String fileName)
{
    // Even a read creates the preferences folder when it is missing.
    TreeFiles::readTree (getOrCreatePreferencesDir().getChildFile (fileName), tree);
}

void Product::requestApplicationQuit()
{
    // Empty unless the product manager passed on a quit function; calling an empty std::function
    // would throw.
    if (requestQuit)
        requestQuit();
}

juce::File Product::getPlgFile()
{
    // Built from the internal name, so two tools sharing that name would share this file.
    return KitPaths::getKitRoot().getChildFile ("NOX_" + getInternalName() + ".plg");
}

void Product::showGadget (Gadget2* gadget, GadgetState state)
{
    // Headless, a tool keeps its window object and runs its requests, but places and shows
    // nothing: the desktop calls need a display.
    if (gadget == nullptr || ! platform::hasDisplay())
        return;

    // The window's title, by which the user's window list (and xdotool) finds it.
    if (gadget->getName().isEmpty())
        gadget->setName (getDisplayName());

    // A "maximized" that is present but false falls through to the position. A state with "x"
    // alone is not enough for placement and ends in the centring branch, which keeps the window's
    // present size.
    if (state.hasProperty (GadgetState::maximized) && (bool) state.getProperty (GadgetState::maximized))
        gadget->maximize();
    else if (state.hasProperty (GadgetState::x) && state.hasProperty (GadgetState::y))
        gadget->setTopLeftPosition ((int) state.getProperty (GadgetState::x), (int) state.getProperty (GadgetState::y));
    else
        gadget->centreWithSize (gadget->getWidth(), gadget->getHeight());

    // The window is placed before it joins the desktop and is made visible last, so it does not
    // appear in one spot and then jump to another.
    gadget->addToDesktop (0);
    gadget->setAlwaysOnTop (true);
    gadget->toFront (true);
    gadget->setVisible (true);
}
