#include "products/bnk/BrannockTool.h"

#include "engine/state/PlgFileContents.h"
#include "engine/gfx/DeleteLater.h"
#include "engine/gfx/Dialogs.h"
#include "products/bnk/ActionApply.h"

#include <EmbeddedScripts.h>

namespace bnk
{
ProductRegistrar<BrannockTool> BrannockTool::registrar_ { ProductRegistrar<BrannockTool>::defaultFactory };

BrannockTool::BrannockTool()
{
    auto tree = state.getTree();
    attemptRetrieveStateFile (tree, stateFileName);
    state = State (tree);
}

BrannockTool::~BrannockTool()
{
    *alive = false;
    // Quitting keeps the option as the close button does.
    storeStateFile (state.getTree(), stateFileName);
}

juce::String BrannockTool::getPlgFileContents()
{
    return PlgFileContents { embedded::scripts::NOX_BrannockTool_plg, embedded::scripts::NOX_BrannockTool_plgSize }.get();
}

void BrannockTool::onOpenInterface (bool, juce::String)
{
    createAndShowGadget();
}

void BrannockTool::createAndShowGadget()
{
    if (gadget != nullptr)
        // The host's trigger may come while one of the old window's callbacks runs.
        gfx::deleteLater (std::move (gadget));

    gadget = std::make_unique<BnkGadget> (state);
    gadget->setName (getDisplayName());
    gadget->onClose = [this] { closeGadget(); };
    gadget->onApply = [this] { apply(); };
    showGadget (gadget.get(), GadgetState (state.getTree()));
}

void BrannockTool::closeGadget()
{
    if (gadget == nullptr)
        return;

    storeStateFile (state.getTree(), stateFileName);
    // The close button is still on the stack: the window goes once its click has returned.
    gfx::deleteLater (std::move (gadget));
}

void BrannockTool::apply()
{
    ActionApply request;
    auto* object = new juce::DynamicObject();
    juce::var arg (object);
    object->setProperty (State::showRudimentNames, state.getShowRudimentNames());
    request.setArg (arg);
    // The script answers how many note rests got a sticking.
    request.setOnResponse ([this, weak = std::weak_ptr<bool> (alive)] (juce::var reply) {
        if (weak.lock() != nullptr && (reply.isInt() || reply.isInt64() || reply.isDouble()) && (double) reply <= 0)
            gfx::alert (noSelectionMessage, gadget.get());
    });
    request.setOnFailure ([this, weak = std::weak_ptr<bool> (alive)] {
        if (weak.lock() != nullptr)
            gfx::alert (WebSocketAction::failedReplyMessage, gadget.get());
    });
    sendAction (request, false);
}
} // namespace bnk
