#include "products/mrq/MrqProduct.h"

#include "engine/state/PlgFileContents.h"
#include "engine/comm/ScriptFailure.h"
#include "engine/gfx/DeleteLater.h"
#include "engine/gfx/Dialogs.h"
#include "products/mrq/MrqSvgBuilder.h"

#include <EmbeddedScripts.h>

namespace mrq
{
ProductRegistrar<MrqProduct> MrqProduct::registrar_ { ProductRegistrar<MrqProduct>::defaultFactory };

MrqProduct::MrqProduct()
{
    attemptRetrieveStateFile (state, stateFileName);
    attemptRetrievePreferencesFile (library, libraryFileName);
}

MrqProduct::~MrqProduct()
{
    // The application quits with the window open as well: state and library are kept as on
    // closing. A tool never opened (made only to install its script) writes nothing.
    if (gadget == nullptr)
        return;
    storeStateFile (state, stateFileName);
    storePreferencesFile (library, libraryFileName);
}

juce::String MrqProduct::getPlgFileContents()
{
    return PlgFileContents { embedded::scripts::NOX_Marnet_plg, embedded::scripts::NOX_Marnet_plgSize }.get();
}

void MrqProduct::onOpenInterface (bool, juce::String)
{
    createAndShowGadget();
}

void MrqProduct::createAndShowGadget()
{
    gadget = std::make_unique<MrqGadget> (MrqState (state), MrqLibraryState (library));
    gadget->onInsertDiagram = [this] { insertDiagram(); };
    gadget->onClose = [this] { closeGadget(); };
    showGadget (gadget.get(), GadgetState (state));
}

void MrqProduct::closeGadget()
{
    storeStateFile (state, stateFileName);
    storePreferencesFile (library, libraryFileName);

    if (gadget == nullptr)
        return;

    // The close button is still on the stack: the window goes once its click has returned.
    gfx::deleteLater (std::move (gadget));
}

void MrqProduct::insertDiagram()
{
    const MrqState current (state);
    const auto size = current.getDiagramSize();

    auto* object = new juce::DynamicObject();
    juce::var arg (object);
    object->setProperty ("fingering", current.getFingering().toVar());
    object->setProperty ("diagramSize", toString (size));
    object->setProperty ("svgContent", MrqSvgBuilder().buildDiagram (current.getFingering(), size));

    insertDiagramAction.setArg (arg);
    insertDiagramAction.setOnResponse ([tool = std::weak_ptr (alive)] (juce::var reply) {
        if (const auto self = tool.lock())
            if (const auto failure = comm::scriptFailureText (reply); failure.isNotEmpty())
                gfx::alert (failure, (*self)->gadget.get());
    });
    sendAction (insertDiagramAction, false);
}
} // namespace mrq
