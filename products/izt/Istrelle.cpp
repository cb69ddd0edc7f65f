#include "products/izt/Istrelle.h"

#include "engine/state/PlgFileContents.h"
#include "engine/gfx/DeleteLater.h"
#include "engine/gfx/Dialogs.h"
#include "products/izt/ApplyAccidentalGroup.h"

#include <EmbeddedScripts.h>

namespace izt
{
ProductRegistrar<Istrelle> Istrelle::registrar_ { ProductRegistrar<Istrelle>::defaultFactory };

Istrelle::Istrelle()
{
    // A group the tool cannot read sets the whole file aside, so that the user hears of it once.
    attemptRetrieveStateFile (state, stateFileName, [] (const juce::ValueTree& stored) {
        return AccidentalGroup::canRead (stored[State::activeAccidentalGroup].toString());
    });
}

Istrelle::~Istrelle()
{
    *alive = false;
    // Quitting keeps the group being built as the close button does.
    storeStateFile (state, stateFileName);
}

juce::String Istrelle::getPlgFileContents()
{
    return PlgFileContents { embedded::scripts::NOX_Istrelle_plg, embedded::scripts::NOX_Istrelle_plgSize }.get();
}

void Istrelle::onOpenInterface (bool, juce::String)
{
    createAndShowGadget();
}

void Istrelle::createAndShowGadget()
{
    gadget = std::make_unique<IztGadget> (State (state));
    gadget->onApply = [this] { applyAccidentalGroup(); };
    gadget->onClose = [this] { closeGadget(); };
    showGadget (gadget.get(), GadgetState (state));
}

void Istrelle::closeGadget()
{
    if (gadget == nullptr)
        return;

    storeStateFile (state, stateFileName);
    // The close button is still on the stack: the window goes once its click has returned.
    gfx::deleteLater (std::move (gadget));
}

void Istrelle::applyAccidentalGroup()
{
    State current (state);
    const auto group = current.getActiveAccidentalGroup();
    if (group.isEmpty())
    {
        gfx::alert (emptyGroupMessage, gadget.get());
        return;
    }

    // The group goes once the script has placed it; while nothing fitting is selected, or the
    // request failed, the user keeps it and is told why.
    actions::ApplyAccidentalGroup request (group);
    request.setOnResponse ([this, sent = group.toString(), weak = std::weak_ptr<bool> (alive)] (juce::var reply) {
        if (weak.lock() == nullptr)
            return;
        if (! (bool) reply)
        {
            gfx::alert (noNotesMessage, gadget.get());
            return;
        }
        // A group built further while the request was out stays.
        State placed (state);
        if (placed.getActiveAccidentalGroup().toString() == sent)
            placed.setActiveAccidentalGroup ({});
    });
    request.setOnFailure ([this, weak = std::weak_ptr<bool> (alive)] {
        if (weak.lock() != nullptr)
            gfx::alert (WebSocketAction::failedReplyMessage, gadget.get());
    });
    sendAction (request, false);
}
} // namespace izt
