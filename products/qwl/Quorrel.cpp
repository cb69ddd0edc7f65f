/*
 * Runs the harp tool around one state tree that the window edits and the requests read. Opening
 * may preset the pedals from a key, then builds a window whose callbacks lead back to this object.
 * Applying or inserting a diagram turns the state into a JSON argument, sends it and handles the
 * reply in a callback. The state is read from its file on construction and stored on closing, or
 * on destruction while a window exists.
 */
#include "products/qwl/Quorrel.h"

#include "engine/state/PlgFileContents.h"
#include "engine/comm/ScriptFailure.h"
#include "engine/gfx/DeleteLater.h"
#include "engine/gfx/Dialogs.h"
#include "engine/utils/JsonText.h"
#include "engine/music/Key.h"

#include <EmbeddedScripts.h>

namespace qwl
{
ProductRegistrar<Quorrel> Quorrel::registrar_ { ProductRegistrar<Quorrel>::defaultFactory };

Quorrel::Quorrel()
{
    attemptRetrieveStateFile (state, stateFileName);
}

Quorrel::~Quorrel()
{
    // The application quits with the window open as well: the state is kept as on closing.
    // A tool never opened (made only to install its script) writes nothing.
    if (gadget != nullptr)
        storeStateFile (state, stateFileName);
}

juce::String Quorrel::getPlgFileContents()
{
    return PlgFileContents { embedded::scripts::NOX_Quorrel_plg, embedded::scripts::NOX_Quorrel_plgSize }.get();
}

void Quorrel::onOpenInterface (bool, juce::String payload)
{
    juce::var parsed;
    const bool readable = payload.isEmpty() || JsonText::parse (payload, parsed).wasOk();
    // A failed parse is reported and skips the preset, but the window below still opens with the
    // pedals as they were.
    if (! readable)
        tellPayloadUnreadable();
    else if (payload.isNotEmpty())
    {
        const auto name = parsed["name"].toString();
        const auto& isMajor = parsed["isMajor"];
        // A missing "isMajor" is read as minor.
        const bool major = ! isMajor.isVoid() && (bool) isMajor;
        setPedalingFromKey (music::Key::fromName (name.toStdString(), major ? music::Key::Type::Major
                                                                            : music::Key::Type::Minor));
    }
    createAndShowGadget();
}

void Quorrel::setPedalingFromKey (const music::Key& key)
{
    if (! key.hasStandardSignature())
        return;

    // Each name in kPedals is written, natural ones too, so the new pedalling replaces the former
    // one whole. In G major F gives 1 and becomes sharp while the others become natural; in F
    // major B gives -1 and becomes flat.
    QwlPedaling pedaling;
    for (const auto& name : QwlPedaling::kPedals)
    {
        const auto accidental = key.getAccidentalForNoteName (name);
        pedaling.setPedalPosition (name, accidental == 1    ? QwlPedalPosition::sharp
                                         : accidental == -1 ? QwlPedalPosition::flat
                                                            : QwlPedalPosition::natural);
    }
    QwlState (state).setPedaling (pedaling);
}

void Quorrel::createAndShowGadget()
{
    auto previous = std::move (gadget);
    gadget = std::make_unique<QwlGadget> (QwlState (state));
    gadget->onClose = [this] { closeGadget(); };
    gadget->onApply = [this] { apply(); };
    gadget->onInsertDiagram = [this] { insertDiagram(); };
    gadget->onUndo = [this] { undo(); };
    gadget->onRedo = [this] { redo(); };
    if (previous != nullptr)
        // The host's trigger may come while one of the old window's callbacks runs.
        gfx::deleteLater (std::move (previous));
    showGadget (gadget.get(), GadgetState (state));
}

void Quorrel::closeGadget()
{
    storeStateFile (state, stateFileName);
    if (gadget != nullptr)
        // The close button is still on the stack: the window goes once its click has returned.
        gfx::deleteLater (std::move (gadget));
}

// Flags go out as the texts "1" and "0", apart from nonWrittenAddBeams, which goes as a bool. An
// option not yet stored takes the default given here, so an empty state sends spell "1" and
// writeGlissWord "0". The default for spell has to match the one its button is bound with, or
// window and request would disagree.
juce::var Quorrel::buildApplyArgument() const
{
    const QwlState current (state);
    auto flag = [&current] (const juce::Identifier& key, bool whenAbsent) {
        return juce::String (current.getFlag (key, whenAbsent) ? "1" : "0");
    };
    const auto keepHead = flag (QwlState::noSpellKeepNoteHead, false);

    auto* object = new juce::DynamicObject();
    // The var shares ownership of the object, so the raw pointer may be used for filling it only
    // while arg or a copy lives.
    juce::var arg (object);
    object->setProperty ("pedaling", current.getPedaling().toString());
    object->setProperty ("spell", flag (QwlState::spell, true));
    object->setProperty ("writeGlissWord", flag (QwlState::writeGlissWord, false));
    object->setProperty ("beams", current.getBeams().toString());
    object->setProperty ("slur", flag (QwlState::slur, true));
    object->setProperty ("lineType", current.getLineType().toString());
    object->setProperty ("writePlayback", flag (QwlState::writePlayback, true));
    object->setProperty ("noSpellKeepNoteHead", keepHead);
    object->setProperty ("noSpellFirstNoteBeams", keepHead);
    object->setProperty ("nonWrittenAddBeams", current.getFlag (QwlState::nonWrittenAddBeams, true));
    return arg;
}

void Quorrel::apply()
{
    applyAction.setArg (buildApplyArgument());
    // The handler keeps a weak reference, so waiting for a reply does not prolong the tool's life;
    // once the tool is destroyed, lock fails and the reply is dropped.
    applyAction.setOnResponse ([tool = std::weak_ptr (alive)] (juce::var reply) {
        if (const auto self = tool.lock())
        {
            // An empty text means no failure. The follow-up is sent from here, not from apply
            // itself, so that it goes out after the reply.
            if (const auto failure = comm::scriptFailureText (reply); failure.isNotEmpty())
                gfx::alert (failure, (*self)->gadget.get());
            else
                (*self)->sendAction ((*self)->applyPostProcessAction, false);
        }
    });
    sendAction (applyAction, false);
}

void Quorrel::insertDiagram()
{
    auto* object = new juce::DynamicObject();
    juce::var arg (object);
    object->setProperty ("pedaling", QwlState (state).getPedaling().toString());
    insertDiagramAction.setArg (arg);
    // The same guard as in apply, but a successful reply needs no follow-up.
    insertDiagramAction.setOnResponse ([tool = std::weak_ptr (alive)] (juce::var reply) {
        if (const auto self = tool.lock())
            if (const auto failure = comm::scriptFailureText (reply); failure.isNotEmpty())
                gfx::alert (failure, (*self)->gadget.get());
    });
    sendAction (insertDiagramAction, false);
}

void Quorrel::undo()
{
    sendAction (undoAction, false);
}

void Quorrel::redo()
{
    sendAction (redoAction, false);
}
} // namespace qwl
