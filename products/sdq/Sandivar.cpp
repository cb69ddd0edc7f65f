/*
 * Connects the window's buttons to the script that works on the score: each request gathers its
 * settings from the state tree, packs them into an object and sends it as an action. Automatic
 * insertion takes two trips: the first fetches the selected notes, then the reply is matched
 * against the preset and sent back with fingerings. Replies arrive later, so their handlers hold a
 * weak pointer to `alive` and do nothing once the tool is gone. The window works on the tool's own
 * trees, which are read in the constructor and written when the window closes or the tool ends
 * with it open.
 */
#include "products/sdq/Sandivar.h"

#include "engine/state/PlgFileContents.h"
#include "engine/comm/ScriptFailure.h"
#include "engine/gfx/DeleteLater.h"
#include "engine/gfx/Dialogs.h"
#include "engine/utils/VarInt.h"
#include "products/sdq/SdqActionInsertDiagram.h"

#include <EmbeddedScripts.h>

namespace sdq
{
ProductRegistrar<Sandivar> Sandivar::registrar_ { ProductRegistrar<Sandivar>::defaultFactory };

Sandivar::Sandivar()
{
    attemptRetrieveStateFile (state, stateFileName);
    attemptRetrievePreferencesFile (preferences, preferencesFileName);
    // Made after the preferences are read, so that the mapper gets the tree with the stored
    // values.
    mapper = std::make_unique<SdqFingeringMapper> (SdqPreferences (preferences));
}

Sandivar::~Sandivar()
{
    // The application quits with the window open as well: state and presets are kept as on
    // closing. A tool never opened (made only to install its script) writes nothing.
    if (gadget == nullptr)
        return;
    storeStateFile (state, stateFileName);
    storePreferencesFile (preferences, preferencesFileName);
}

juce::String Sandivar::getPlgFileContents()
{
    return PlgFileContents { embedded::scripts::NOX_Sandivar_plg, embedded::scripts::NOX_Sandivar_plgSize }.get();
}

void Sandivar::onOpenInterface (bool, juce::String)
{
    createAndShowGadget();
}

void Sandivar::createAndShowGadget()
{
    // The old window may be the caller, so it is deleted later. The new one is built on the same
    // trees and carries on with their current values.
    if (gadget != nullptr)
        gfx::deleteLater (std::move (gadget));

    gadget = std::make_unique<SdqGadget> (*this, SdqState (state), SdqPreferences (preferences));
    gadget->onClose = [this] { closeGadget(); };
    gadget->onInsertDiagram = [this] { insertDiagram(); };
    gadget->onAutoInsert = [this] { autoInsert(); };
    gadget->onSelectDiagrams = [this] { sendAction (selectDiagramsAction, false); };
    gadget->onTranspose = [this] { transpose(); };
    showGadget (gadget.get(), GadgetState (state));
}

void Sandivar::closeGadget()
{
    if (gadget == nullptr)
        return;

    // Stored while the window is still there, because the destructor writes nothing once it is
    // gone.
    storeStateFile (state, stateFileName);
    storePreferencesFile (preferences, preferencesFileName);

    // The close button is still on the stack: the window goes once its click has returned.
    gfx::deleteLater (std::move (gadget));
}

void Sandivar::insertDiagram()
{
    const SdqState current (state);

    auto* object = new juce::DynamicObject();
    // The var takes a counted reference at once and owns the object; the raw pointer is good only
    // while a var holds it.
    juce::var arg (object);
    object->setProperty ("fingering", current.getFingering().toString());
    object->setProperty ("fluteType", current.getFluteType().toString());

    SdqActionInsertDiagram action;
    action.setArg (arg);
    action.setOnResponse (alertOnFailure());
    sendAction (action, false);
}

void Sandivar::autoInsert()
{
    autoInsertAction.setOnResponse ([tool = std::weak_ptr (alive)] (juce::var reply) {
        // The flute type is read when the reply arrives, so a change made while waiting counts,
        // and it is the same type that the translation below looks up.
        if (const auto self = tool.lock())
            (*self)->autoInsertApply (reply, SdqState ((*self)->state).getFluteType());
    });
    autoInsertAction.setArg (juce::var());
    sendAction (autoInsertAction, false);
}

void Sandivar::autoInsertApply (juce::var notes, SdqFluteType type)
{
    if (! notes.isArray())
        return;
    if (notes.size() == 0)
        return gfx::alert (selectNotesText, gadget.get());

    // The records are changed in place, and a record left without `fingering` is how an unknown
    // note is recognised below.
    const auto fingerings = translateNotesToFingerings (notes);
    juce::StringArray unknown;
    int placed = 0;
    // For records F#4 with a fingering and C2 twice without, `placed` is 1 and `unknown` holds C2
    // once: the notes are sent, then one message names C2. Entries that are not objects count as
    // neither.
    for (const auto& record : *fingerings.getArray())
    {
        if (! record.isObject())
            continue;
        if (record.hasProperty ("fingering"))
            ++placed;
        else
            unknown.addIfNotAlreadyThere (record["nameOct"].toString());
    }
    const auto unknownText = "The preset has no fingering for " + unknown.joinIntoString (", ") + ".";
    if (placed == 0)
        return gfx::alert (unknownText, gadget.get());

    auto* object = new juce::DynamicObject();
    juce::var arg (object);
    object->setProperty ("fluteType", type.toString());
    // The whole array goes back, including the records without a fingering.
    object->setProperty ("fingerings", fingerings);

    autoInsertApplyAction.setArg (arg);
    sendAction (autoInsertApplyAction, false);
    if (! unknown.isEmpty())
        gfx::alert (unknownText + " Those notes have no diagram.", gadget.get());
}

std::function<void (juce::var)> Sandivar::alertOnFailure()
{
    return [tool = std::weak_ptr (alive)] (juce::var reply) {
        // The lock is tested before the reply is read, since the message box needs the tool's
        // window as its parent. An empty failure text means there is nothing to report.
        if (const auto self = tool.lock())
            if (const auto failure = comm::scriptFailureText (reply); failure.isNotEmpty())
                gfx::alert (failure, (*self)->gadget.get());
    };
}

juce::var Sandivar::translateNotesToFingerings (juce::var notes)
{
    // Has to come before the lookups, which would otherwise use the preset of an earlier run.
    mapper->loadCorrespondingPreset();
    if (auto* records = notes.getArray())
    {
        const auto type = SdqState (state).getFluteType().getId();
        for (auto& record : *records)
        {
            auto* object = record.getDynamicObject();
            if (object == nullptr)
                continue;
            // The written name has priority; the pitch is tried only when the name finds nothing,
            // so a note spelled differently from the preset's entry can still get a fingering.
            auto found = mapper->getFingeringForNoteNameOct (type, object->getProperty ("nameOct").toString());
            if (! found.has_value() && object->hasProperty ("pitch"))
                found = mapper->getFingeringForPitch (type, VarInt::read (object->getProperty ("pitch")));
            // Nothing is set when both lookups fail, which lets autoInsertApply list the note as
            // unknown.
            if (found.has_value())
                object->setProperty ("fingering", found->toString());
        }
    }
    return notes;
}

void Sandivar::transpose()
{
    const SdqState current (state);
    const auto key = current.getTransposeFluteKey();
    const auto direction = current.getTransposeDirection();
    // The interval depends on both the key and the direction, while the playable range comes from
    // the key alone.
    const auto info = key.getTransposeIntervalInfo (direction);
    const auto playable = key.getPlayableNotesInfo();

    auto* playableObject = new juce::DynamicObject();
    juce::var playableVar (playableObject);
    playableObject->setProperty ("lowestPitch", playable.lowestPitch);
    playableObject->setProperty ("highestPitch", playable.highestPitch);
    juce::Array<juce::var> uncomfortable;
    for (auto pitch : playable.uncomfortablePitches)
        uncomfortable.add (pitch);
    // The array is copied into the property, so it has to be filled before this line.
    playableObject->setProperty ("uncomfortablePitches", uncomfortable);

    auto* intervalObject = new juce::DynamicObject();
    juce::var intervalVar (intervalObject);
    intervalObject->setProperty ("degree", info.interval.getDegree().getZeroBased());
    intervalObject->setProperty ("type", info.interval.getTypeInHostFormat());

    auto* object = new juce::DynamicObject();
    juce::var arg (object);
    object->setProperty ("fluteKey", key.toString());
    object->setProperty ("intoNewPart", current.getTransposeIntoNewPart());
    // Place and size go as their texts, such as "Above" and "Small", not as numbers, so the script
    // has to compare the same words.
    object->setProperty ("newPartPlace", current.getTransposeNewPartPlace().toString());
    object->setProperty ("newPartSize", current.getTransposeNewPartSize().toString());
    object->setProperty ("direction", direction.toString());
    object->setProperty ("playableNotesInfo", playableVar);
    object->setProperty ("transposeInterval", intervalVar);
    object->setProperty ("concertOctaves", info.concertOctaves);

    // The action is a member used for every transposition, so its argument and handler are set
    // anew before each send.
    transposeAction.setArg (arg);
    transposeAction.setOnResponse (alertOnFailure());
    sendAction (transposeAction, false);
}
} // namespace sdq
