#include "products/izt/Istrelle.h"

#include "engine/PlgFileContents.h"
#include "engine/gfx/DeleteLater.h"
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

Istrelle::~Istrelle() = default;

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
        return;

    actions::ApplyAccidentalGroup request (group);
    sendAction (request, false);
    current.setActiveAccidentalGroup ({});
}
} // namespace izt
