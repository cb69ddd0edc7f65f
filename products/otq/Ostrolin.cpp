/*
 * Runs the tool from window to score: a button press sends the fetch request, the reply is loaded
 * into the score model, a line is generated into the first staff, and that staff is sent back. The
 * model and both actions are members reused by every press. Problems with the selection end the
 * run with an alert before anything is written.
 */
#include "products/otq/Ostrolin.h"

#include "engine/state/PlgFileContents.h"
#include "engine/gfx/DeleteLater.h"
#include "engine/gfx/Dialogs.h"
#include "engine/music/Pitch.h"
#include "products/otq/ScoreLoader.h"

#include <EmbeddedScripts.h>

namespace otq
{
ProductRegistrar<Ostrolin> Ostrolin::registrar_ { ProductRegistrar<Ostrolin>::defaultFactory };

Ostrolin::Ostrolin()
    : lowestPitch (music::Pitch ("E1").getMidiNumber()), highestPitch (music::Pitch ("G3").getMidiNumber())
{
    // The stored state is read first, so the listener is attached to, and the line built from, the
    // tree as loaded.
    attemptRetrieveStateFile (state.tree, stateFileName);
    state.tree.addListener (this);
    line = std::make_unique<OtqLine> (state);
    line->setPitchRange (lowestPitch, highestPitch);
}

Ostrolin::~Ostrolin()
{
    storeStateFile (state.tree, stateFileName);
    state.tree.removeListener (this);
    // The window is the first member declared and so the last destroyed; it leaves the screen
    // here, before the members it works with go.
    if (gadget != nullptr)
        gadget->removeFromDesktop();
}

juce::String Ostrolin::getPlgFileContents()
{
    return PlgFileContents { embedded::scripts::NOX_Ostrolin_plg, embedded::scripts::NOX_Ostrolin_plgSize }.get();
}

void Ostrolin::onOpenInterface (bool, juce::String)
{
    showGadget();
}

void Ostrolin::showGadget()
{
    if (gadget != nullptr)
        return;

    gadget = std::make_unique<OtqGadget> (*this, state);
    gadget->setName (getDisplayName());
    gadget->showAt (state.tree);
    gadget->onClose = [this] { closeGadget(); };
}

void Ostrolin::closeGadget()
{
    if (gadget == nullptr)
        return;
    // The close button's click is still running on the window.
    gfx::deleteLater (std::move (gadget));
}

void Ostrolin::fetchAndWrite()
{
    // The handler is set before the request is sent so that no reply can arrive without one.
    // Loading comes before write, which ignores the reply and reads only the model.
    fetch.setOnResponse ([this] (juce::var reply) {
        ScoreLoader (score).load (reply);
        write (reply);
    });
    sendAction (fetch, false);
}

void Ostrolin::write (juce::var)
{
    const auto staves = score.getStaffList();
    if (staves.getNumChildren() == 0)
    {
        gfx::alert ("Please select at least one staff", gadget.get());
        return;
    }
    Staff first (staves.getChild (0));
    // Without a chord there is no line to walk: the bars keep their notes.
    if (first.getAllChords().empty())
    {
        gfx::alert (noChordSymbolsText, gadget.get());
        return;
    }
    // Generation must come first: the argument is built by copying the notes out of the score at
    // that moment.
    line->generate (score, first);
    writeAction.buildAndSetArgFromScore (score);
    sendAction (writeAction, false);
}
} // namespace otq
