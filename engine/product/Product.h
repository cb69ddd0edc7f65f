#pragma once

#include "engine/product/IProduct.h"
#include "engine/product/KitShellKind.h"

#include <functional>

#include <juce_data_structures/juce_data_structures.h>

class Gadget2;
class GadgetState;
class IActionSender;
class ProductMgr;
namespace comm { class Comm; }

// Base class of every tool: its way to the host, its opening on the host's "USER_TRIGGER",
// its state and preference files and the place of its score-side script. Tools are created
// only by the product manager, which hands each one the kernel, the host link and the shell kind.
class Product : public IProduct
{
public:
    ~Product() override = default;

    void sendAction (WebSocketAction& action, bool pressureLimited) override;
    void sendActionWithPressureLimit (WebSocketAction& action) override;
    void sendActionConnectionRequest (std::function<void (juce::var)> callback) override;
    void purgePlaybackPendingResponses() override;

    // <kit root>/Preferences/<internal name>
    juce::File getPreferencesDir() override;
    juce::File getOrCreatePreferencesDir() override;
    juce::String getPlgFileContents() override { return {}; }
    void onOpenInterface (bool, juce::String) override {}

    // Only "USER_TRIGGER" (exact case) is handled: it opens the tool.
    void processHostMessageStr (juce::StringRef message, juce::StringRef payload);
    void openInterface (juce::String payload);

    // <temp folder>/<internal name>; not created here.
    juce::File getStateDir();
    void storeStateFile (juce::ValueTree tree, juce::String fileName);
    void attemptRetrieveStateFile (juce::ValueTree& tree, juce::String fileName);
    // The same, setting aside a file whose tree `isReadable` refuses.
    void attemptRetrieveStateFile (juce::ValueTree& tree, juce::String fileName,
                                   const std::function<bool (const juce::ValueTree&)>& isReadable);
    void storePreferencesFile (juce::ValueTree tree, juce::String fileName);
    void attemptRetrievePreferencesFile (juce::ValueTree& tree, juce::String fileName);

    // Tells the user, once for this opening, that what the score sent for the tool could not
    // be read and the defaults are used in its place. The box comes after the opening has
    // finished, not in the middle of it.
    void tellPayloadUnreadable();

    // <kit root>/NOX_<internal name>.plg
    juce::File getPlgFile();

    // Places the window from the state ("maximized" wins; without both "x" and "y" it is
    // centred), then shows it on the desktop: no frame, not on the task bar, always on top,
    // in front and with keyboard focus. A null window is ignored.
    void showGadget (Gadget2* gadget, GadgetState state);

    comm::Comm* getComm() const { return comm; }
    KitShellKind getShellKind() const { return shellKind; }

    // Asks the application to quit, the way the kernel quits when the host is gone; nothing
    // happens for a tool that no kernel made.
    void requestApplicationQuit();

private:
    friend class ProductMgr;

    IActionSender* actionSender = nullptr;
    comm::Comm* comm = nullptr;
    std::function<void()> requestQuit;
    bool openedBefore = false;
    bool firstOpeningInProgress = false;
    KitShellKind shellKind = KitShellKind::standalone;
};
