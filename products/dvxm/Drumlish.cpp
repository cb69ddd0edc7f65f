#include "products/dvxm/Drumlish.h"

#include "engine/state/PlgFileContents.h"
#include "engine/gfx/DeleteLater.h"
#include "engine/gfx/Dialogs.h"
#include "engine/utils/JsonText.h"

#include <EmbeddedScripts.h>

namespace dvxm
{
ProductRegistrar<Drumlish> Drumlish::registrar_ { ProductRegistrar<Drumlish>::defaultFactory };

Drumlish::Drumlish()
{
    attemptRetrieveStateFile (state, stateFileName);
}

Drumlish::~Drumlish()
{
    *alive = false;
    storeStateFile (state, stateFileName);
    if (gadget != nullptr)
        gadget->removeFromDesktop();
    gadget.reset();
}

juce::String Drumlish::getPlgFileContents()
{
    return PlgFileContents { embedded::scripts::NOX_Drumlish_plg, embedded::scripts::NOX_Drumlish_plgSize }.get();
}

void Drumlish::setSourceKey (const juce::var& object)
{
    const auto name = object["srcKeyName"].toString();
    const bool major = (bool) object["srcKeyIsMajor"];
    const auto key = dvx::Key::fromName (name.toStdString(), major ? dvx::Key::Type::Major : dvx::Key::Type::Minor);
    state.setProperty (dvx::IDs::sourceKey, key.toString(), nullptr);
    DvxState (state).setKnobKeyType (key.getType());
}

void Drumlish::onOpenInterface (bool, juce::String payload)
{
    // Opened without a passage: the dial keeps its keys, and the window says what to select
    // once it is up.
    if (payload.trim().isEmpty())
    {
        showGadget();
        juce::MessageManager::callAsync ([this, weak = std::weak_ptr<bool> (alive)] {
            if (weak.lock() != nullptr)
                gfx::alert (noPassageMessage, gadget.get());
        });
        return;
    }

    // The script writes the object with a comma before its closing brace, which the parser
    // takes. An unreadable payload gives no object: the key is then built from an empty name.
    juce::var parsed;
    if (! JsonText::parse (payload, parsed).wasOk())
    {
        parsed = juce::var();
        tellPayloadUnreadable();
    }
    setSourceKey (parsed);
    state.setProperty (dvx::IDs::selectedKey, state[dvx::IDs::sourceKey], nullptr);
    state.removeProperty (DvxState::selectedInterval, nullptr);
    showGadget();
}

void Drumlish::showGadget()
{
    if (gadget != nullptr)
        return;

    gadget = std::make_unique<DvxGadget> (*this, DvxState (state));
    gadget->setName (getDisplayName());
    gadget->showAt (state);
    gadget->onClose = [this] { closeGadget(); };
}

void Drumlish::closeGadget()
{
    if (gadget != nullptr)
        gfx::deleteLater (std::move (gadget));
}

void Drumlish::apply (bool)
{
    sendApply (DvxActionApply::SubAction::TransposeMusic);
}

void Drumlish::insertSignature()
{
    sendApply (DvxActionApply::SubAction::InsertSignature);
}

void Drumlish::play()
{
    sendApply (DvxActionApply::SubAction::Play);
}

void Drumlish::sendApply (DvxActionApply::SubAction subAction)
{
    applyAction.setOnResponse ([this, weak = std::weak_ptr<bool> (alive)] (juce::var reply) {
        // A reply may arrive after the tool is gone.
        if (weak.lock() != nullptr)
            applyHandleReply (reply);
    });
    applyAction.setOnFailure ([this, weak = std::weak_ptr<bool> (alive)] {
        if (weak.lock() != nullptr)
            gfx::alert (WebSocketAction::failedReplyMessage, gadget.get());
    });
    applyAction.buildAndSetArg (DvxState (state), subAction);
    sendAction (applyAction, false);
}

void Drumlish::applyHandleReply (const juce::var& reply)
{
    // The script answers false when the host's selection is not a passage.
    if (reply.getDynamicObject() == nullptr || reply.isArray())
    {
        if (reply.isBool() && ! (bool) reply)
            gfx::alert (noPassageMessage, gadget.get());
        return;
    }
    setSourceKey (reply);
}
} // namespace dvxm
