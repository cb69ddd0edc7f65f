#include "products/wdk/Wendrake.h"

#include "engine/state/PlgFileContents.h"
#include "engine/gfx/DeleteLater.h"
#include "engine/gfx/Dialogs.h"

#include <EmbeddedScripts.h>

namespace wdk
{
ProductRegistrar<Wendrake> Wendrake::registrar_ { ProductRegistrar<Wendrake>::defaultFactory };

Wendrake::Wendrake()
{
    attemptRetrieveStateFile (state, stateFileName);
}

Wendrake::~Wendrake()
{
    *alive = false;
    // Quitting keeps the signature being built as the close button does.
    storeStateFile (state, stateFileName);
}

juce::String Wendrake::getPlgFileContents()
{
    return PlgFileContents { embedded::scripts::NOX_Wendrake_plg, embedded::scripts::NOX_Wendrake_plgSize }.get();
}

void Wendrake::onOpenInterface (bool, juce::String)
{
    createAndShowGadget();
}

void Wendrake::createAndShowGadget()
{
    gadget = std::make_unique<WdkGadget> (State (state));
    gadget->onApply = [this] { apply(); };
    gadget->onClose = [this] { closeGadget(); };
    showGadget (gadget.get(), GadgetState (state));
}

void Wendrake::closeGadget()
{
    if (gadget == nullptr)
        return;

    storeStateFile (state, stateFileName);
    // The close button is still on the stack: the window goes once its click has returned.
    gfx::deleteLater (std::move (gadget));
}

void Wendrake::apply()
{
    State current (state);
    const auto signature = current.getOrCreateSignature();

    auto* object = new juce::DynamicObject();
    juce::var arg (object);
    object->setProperty ("signature", ActionApply::buildSignatureArg (signature));
    object->setProperty ("signatureJson", signature.toString());
    object->setProperty ("applyTarget", ApplyTarget::toString (current.getApplyTarget()));
    object->setProperty ("applyPitchShift", current.getApplyPitchShift());

    applyAction.setArg (arg);
    // The script answers false, after its own message box, when nothing is selected: the
    // window says it too.
    applyAction.setOnResponse ([this, weak = std::weak_ptr<bool> (alive)] (juce::var reply) {
        if (weak.lock() != nullptr && reply.isBool() && ! (bool) reply)
            gfx::alert (noSelectionMessage, gadget.get());
    });
    applyAction.setOnFailure ([this, weak = std::weak_ptr<bool> (alive)] {
        if (weak.lock() != nullptr)
            gfx::alert (WebSocketAction::failedReplyMessage, gadget.get());
    });
    sendAction (applyAction, false);
}
} // namespace wdk
