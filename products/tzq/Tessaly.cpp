/*
 * Connects the voicing window to the host through three request actions and one state tree. The
 * constructor loads the tree from a file, each new window shares it, and closing the window or
 * quitting with it open stores it. A chord name goes out to the host and its reply fills the
 * state's chord, while preview and apply send the fingering the state holds at that moment.
 * Replies arrive later through callbacks, which first check that the tool still exists.
 */
#include "products/tzq/Tessaly.h"

#include "engine/state/PlgFileContents.h"
#include "engine/gfx/DeleteLater.h"
#include "engine/gfx/Dialogs.h"
#include "products/tzq/DiagramAnalyzer.h"

#include <EmbeddedScripts.h>

namespace tzq
{
ProductRegistrar<Tessaly> Tessaly::registrar_ { ProductRegistrar<Tessaly>::defaultFactory };

namespace
{
// A JSON object; an array is an object to juce::var but is no reply.
const juce::DynamicObject* tessalyReplyObject (const juce::var& reply)
{
    // The pointer is borrowed from the reply and is valid only while that var holds the object.
    return reply.getDynamicObject();
}

bool tessalySucceeded (const juce::DynamicObject& reply)
{
    // A missing key counts as failure. The value is converted to bool, so the number 1 passes as
    // well as true.
    return reply.hasProperty ("success") && (bool) reply.getProperty ("success");
}

// The reply's "error", else its "message", when not empty; else the fallback.
juce::String tessalyFailureText (const juce::DynamicObject& reply, const juce::String& fallback)
{
    // An empty "error" doesn't hide a useful "message": with "error" blank and "message" set to
    // "No selection", the alert says "No selection".
    for (const auto* key : { "error", "message" })
        if (reply.hasProperty (key))
            if (const auto text = reply.getProperty (key).toString(); text.isNotEmpty())
                return text;
    return fallback;
}
} // namespace

Tessaly::Tessaly()
{
    auto tree = state.getTree();
    attemptRetrieveStateFile (tree, stateFileName);
    // The state is wrapped around the handle again after loading. This has to come before a window
    // is made, since windows copy the state and share whichever tree it holds then.
    state = State (tree);
    // Parsing and printing the text normalises it: " 64, 59,55,50,45,40" is stored back without
    // the spaces.
    state.setGuitarTuning (state.getGuitarTuning());
}

Tessaly::~Tessaly()
{
    // The application quits with the window open as well: the state is kept as on closing.
    // A tool never opened (made only to install its script) writes nothing.
    if (gadget != nullptr)
        storeStateFile (state.getTree(), stateFileName);
}

juce::String Tessaly::getPlgFileContents()
{
    return PlgFileContents { embedded::scripts::NOX_Tessaly_plg, embedded::scripts::NOX_Tessaly_plgSize }.get();
}

void Tessaly::onOpenInterface (bool, juce::String)
{
    createAndShowGadget();
}

void Tessaly::createAndShowGadget()
{
    if (gadget != nullptr)
        // The host's trigger may come while one of the old window's callbacks runs.
        gfx::deleteLater (std::move (gadget));

    // The new window works on the same tree as the old one, so the chord, tuning and fingering
    // carry over without going through the file.
    gadget = std::make_unique<TzqGadget> (state, *this);
    gadget->setName (getDisplayName());
    gadget->onClose = [this] { closeGadget(); };
    gadget->onPreview = [this] { preview(); };
    gadget->onApply = [this] { apply(); };
    showGadget (gadget.get(), GadgetState (state.getTree()));
}

void Tessaly::closeGadget()
{
    if (gadget == nullptr)
        return;

    // The tree is stored while the window is still held; once the pointer has been given up, the
    // destructor takes the tool as closed and doesn't store.
    storeStateFile (state.getTree(), stateFileName);
    // The close button is still on the stack: the window goes once its click has returned.
    gfx::deleteLater (std::move (gadget));
}

juce::var Tessaly::buildVoicingArgument (const std::vector<int>& pitches) const
{
    const auto fingering = Fingering::fromString (state.getTree()[State::fingering].toString());

    juce::Array<juce::var> pitchArray;
    for (auto pitch : pitches)
        pitchArray.add (pitch);

    auto* object = new juce::DynamicObject();
    // The var takes a counted reference to the new object at once, so nothing has to delete it by
    // hand and the raw pointer stays usable while arg lives.
    juce::var arg (object);
    object->setProperty ("pitches", pitchArray);
    object->setProperty ("fingering", fingering.toString());
    object->setProperty ("name", fingering.getName());
    return arg;
}

void Tessaly::sendVoicing (WebSocketAction& action, const std::vector<int>& pitches,
                           void (Tessaly::*handler) (const juce::var&))
{
    // The action is a member used again for each request, so its argument and its handler are both
    // set before every send.
    action.setArg (buildVoicingArgument (pitches));
    // A captured this would dangle if the tool were destroyed before the reply came. The lock
    // gives access to the tool's address but doesn't keep the tool itself alive.
    action.setOnResponse ([tool = std::weak_ptr (alive), handler] (juce::var reply) {
        if (const auto self = tool.lock())
            ((*self)->*handler) (reply);
    });
    sendAction (action, false);
}

void Tessaly::apply()
{
    const auto fingering = Fingering::fromString (state.getTree()[State::fingering].toString());
    sendVoicing (applyAction, fingering.getMidiPitches (state.getGuitarTuning()), &Tessaly::handleApplyReply);
}

void Tessaly::preview()
{
    // Differs from apply in the source of the pitches; the fingering text and name still come from
    // the same state property.
    const auto fingering = Fingering::fromString (state.getTree()[State::fingering].toString());
    sendVoicing (previewAction, DiagramAnalyzer (state.getGuitarTuning()).getMidiPitches (fingering),
                 &Tessaly::handlePreviewReply);
}

void Tessaly::handleResultReply (const juce::var& reply, const juce::String& fallback)
{
    const auto* object = tessalyReplyObject (reply);
    // Success is silent, and neither reply changes the state.
    if (object == nullptr || tessalySucceeded (*object))
        return;
    // The window of this moment: the one the request was sent from may be gone.
    gfx::alert (tessalyFailureText (*object, fallback), gadget.get());
}

void Tessaly::handleApplyReply (const juce::var& reply)
{
    handleResultReply (reply, "Apply failed.");
}

void Tessaly::handlePreviewReply (const juce::var& reply)
{
    handleResultReply (reply, "Preview failed.");
}

void Tessaly::remoteLoadChord (juce::String chordName, std::function<void()> onLoaded)
{
    // A blank name returns without calling onLoaded, and a failed or unusable reply doesn't call
    // it either, so callers can't rely on it to end a waiting state.
    const auto name = chordName.trim();
    if (name.isEmpty())
        return;

    auto* object = new juce::DynamicObject();
    juce::var arg (object);
    object->setProperty ("name", name);
    requestChordInfoAction.setArg (arg);
    requestChordInfoAction.setOnResponse ([tool = std::weak_ptr (alive), onLoaded = std::move (onLoaded)] (juce::var reply) {
        if (const auto self = tool.lock())
            (*self)->handleChordReply (reply, onLoaded);
    });
    sendAction (requestChordInfoAction, false);
}

void Tessaly::handleChordReply (const juce::var& reply, const std::function<void()>& onLoaded)
{
    const auto* object = tessalyReplyObject (reply);
    if (object == nullptr)
        return;
    if (! tessalySucceeded (*object))
    {
        gfx::alert (tessalyFailureText (*object, "Could not get chord info from Sibelius."), gadget.get());
        return;
    }

    // Without a CHORD child, getChord wraps an invalid tree that can't hold properties, so an
    // empty chord is put in place before loading.
    if (! state.getChord().getTree().isValid())
        state.setChord (Chord());
    state.getChord().loadFromSibeliusChordInfo (reply);
    // Called last, so the callback finds the new chord already in the state.
    if (onLoaded != nullptr)
        onLoaded();
}
} // namespace tzq
