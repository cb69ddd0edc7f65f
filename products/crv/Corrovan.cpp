/*
 * Runs the tool between the score application and its window. Fetches and pastes go out as
 * actions, and their replies come back through whileAlive(); dropped or changed MIDI files are
 * parsed here and become the import clip. Results are written to the state first and then shown in
 * the window, if there is one. The window works on the same state tree, so a mode change made here
 * reaches it at once through the tree's listeners, which is why the order of the state writes
 * matters.
 */
#include "products/crv/Corrovan.h"

#include "engine/state/PlgFileContents.h"
#include "engine/gfx/DeleteLater.h"
#include "engine/gfx/Dialogs.h"
#include "products/crv/CrvGadget.h"
#include "products/crv/JsonObject.h"
#include "products/crv/MidiFileImport.h"

#include <EmbeddedScripts.h>

namespace crv
{
ProductRegistrar<Corrovan> Corrovan::registrar_ { ProductRegistrar<Corrovan>::defaultFactory };

namespace
{
const juce::String couldNotFetchText { "Could not fetch MIDI from Sibelius." };

// A reply callback that reaches the tool only while it lives.
template <typename Fn>
WebSocketAction::ResponseCallback whileAlive (const std::shared_ptr<Corrovan*>& alive, Fn fn)
{
    // The shared box holds just a pointer to the tool, so locking it tells whether the tool still
    // exists but does not prolong its life. The tool's destructor drops the box, after which a
    // late reply finds nothing to lock.
    return [weak = std::weak_ptr<Corrovan*> (alive), fn] (juce::var reply) {
        if (auto tool = weak.lock())
            fn (**tool, reply);
    };
}
} // namespace

Corrovan::Corrovan()
{
    auto tree = state.getTree();
    attemptRetrieveStateFile (tree, stateFileName);
    // The state is wrapped anew around the handle, so that it uses whatever tree the retrieval
    // left there. The snap defaults come last, to fill in what a stored state may lack.
    state = State (tree);
    state.ensureSnapSettingsDefault();
}

Corrovan::~Corrovan()
{
    // The application quits with the window open as well: the clips are kept as on closing.
    // A tool never opened (made only to install its script) writes nothing.
    if (window != nullptr)
        storeStateFile (state.getTree(), stateFileName);
}

juce::String Corrovan::getPlgFileContents()
{
    return PlgFileContents { embedded::scripts::NOX_Corrovan_plg, embedded::scripts::NOX_Corrovan_plgSize }.get();
}

void Corrovan::onOpenInterface (bool, juce::String)
{
    createAndShowGadget();
}

void Corrovan::createAndShowGadget()
{
    // The new window is complete before the assignment destroys a window already shown. That
    // replacement does not pass through closeGadget(), so nothing is written to the state file,
    // and the new window carries on with the same state.
    window = windowFactory ? windowFactory (state) : std::make_unique<CrvGadget> (state);
    window->setCloseCallback ([this] { closeGadget(); });
    window->onMainButtonClicked = [this] {
        // The mode is read at the time of the click, so one button serves both directions without
        // being wired again when the mode changes.
        if (state.getTransferMode() == TransferMode::Export)
            fetchMidi();
        else
            pasteMidi();
    };
    window->onFullScoreClicked = [this] { fetchFullScoreMidi(); };
    window->onMidiFilesDropped = [this] (const juce::Array<juce::File>& files) { handleMidiFilesDropped (files); };
    window->onWatchedImportFileChanged = [this] { reloadWatchedImportFile(); };
    if (auto* gadget = window->getGadget())
        gadget->setName (getDisplayName());
    showGadget (window->getGadget(), GadgetState (state.getTree()));
}

void Corrovan::closeGadget()
{
    if (window == nullptr)
        return;

    storeStateFile (state.getTree(), stateFileName);

    // The close button is still on the stack: the tool window goes once its click has returned.
    if (auto* gadget = window->getGadget())
    {
        // Ownership passes from the window pointer to the component pointer, which requires
        // getGadget() to return the window object itself. From here on window is null: replies
        // still under way skip the display, and the destructor does not store the state a second
        // time.
        window.release();
        gfx::deleteLater (std::unique_ptr<juce::Component> (gadget));
    }
    else
        window.reset();
}

void Corrovan::resetToExportMode()
{
    state.setTransferMode (TransferMode::Export);
    state.setImportChipContentVar ({});
    state.setImportFileToWatch ({});
}

void Corrovan::fetchMidi()
{
    sendFetch (fetchMidiAction);
}

void Corrovan::fetchFullScoreMidi()
{
    sendFetch (fetchFullScoreMidiAction);
}

void Corrovan::sendFetch (WebSocketAction& action)
{
    if (window != nullptr)
    {
        window->clearMidiClip();
        // Yellow has to follow the clearing, which turns the lamp dark grey.
        window->setClipStatusLed (GadgetLed::Status::yellow);
    }
    resetToExportMode();

    auto* arg = new juce::DynamicObject();
    arg->setProperty ("includeAutomation", state.getIncludeAutomation());
    // The response handler and the argument are in place before the action is sent.
    action.setOnResponse (whileAlive (alive, [] (Corrovan& tool, const juce::var& reply) { tool.fetchMidiHandleReply (reply); }));
    action.setArg (juce::var (arg));
    sendAction (action, false);
}

void Corrovan::fetchMidiHandleReply (const juce::var& reply)
{
    auto failWith = [this] (const juce::String& text) {
        if (window != nullptr)
            window->setClipStatusLed (GadgetLed::Status::darkGrey);
        alert (text);
    };

    if (! isJsonObject (reply))
        return failWith (couldNotFetchText);

    // A reply without "success" counts as a clip. For a failure the first text that is not empty
    // is shown: "error", then "message", then the general one. So an empty "error" with "No
    // selection" in "message" alerts "No selection".
    if (reply.hasProperty ("success") && ! (bool) reply["success"])
    {
        auto text = reply["error"].toString();
        if (text.isEmpty())
            text = reply["message"].toString();
        return failWith (text.isEmpty() ? couldNotFetchText : text);
    }

    // The mode is set again because the user can switch to Import while the reply is under way.
    // The whole reply object then becomes the export clip.
    state.setTransferMode (TransferMode::Export);
    state.setExportChipContentVar (reply);
    state.setImportChipContentVar ({});
    state.setImportFileToWatch ({});
    if (window != nullptr)
        window->setExportClip (reply);
}

void Corrovan::pasteMidi()
{
    const auto clip = state.getImportChipContentVar();
    if (! isJsonObject (clip))
        return alert ("No imported MIDI content to paste.");

    auto* arg = new juce::DynamicObject();
    arg->setProperty ("midiContent", buildPasteMidiContent (clip));
    pasteMidiAction.setArg (juce::var (arg));
    pasteMidiAction.setOnResponse (whileAlive (alive, [] (Corrovan& tool, const juce::var& reply) {
        // A message appears just for an explicit failure that carries an error text; any other
        // reply passes silently.
        if (isJsonObject (reply) && reply.hasProperty ("success") && ! (bool) reply["success"])
            if (const auto text = reply["error"].toString(); text.isNotEmpty())
                tool.alert (text);
    }));
    sendAction (pasteMidiAction, false);
}

void Corrovan::handleMidiFilesDropped (const juce::Array<juce::File>& files)
{
    const auto snap = SnapSettings::fromString (state.getSnapSettingsText());
    juce::var payload;
    juce::StringArray errors;
    const auto result = parseMidiFilesToScorePayload (files, payload, snap, &errors);
    // When the parse as a whole fails, nothing has been changed yet and the previous clip stays.
    // Errors of single files are reported below, and the import goes on with the payload.
    if (result.failed())
        return alert (result.getErrorMessage());

    if (! errors.isEmpty())
        alert ("Some files could not be imported:\n" + errors.joinIntoString ("\n"));

    const bool single = files.size() == 1;
    // Just a single file can be followed for changes; a drop of several empties the path. The path
    // is written before the payload is applied, because switching to Import makes the window read
    // it to set up its watcher.
    state.setImportFileToWatch (single ? files.getFirst().getFullPathName() : juce::String());
    applyImportPayload (payload);

    if (window != nullptr)
    {
        if (single)
            window->notifyImportFileLoaded (files.getFirst());
        else
            window->syncImportFileWatcher();
    }
}

void Corrovan::reloadWatchedImportFile()
{
    const auto path = state.getImportFileToWatch();
    if (path.isEmpty() || ! juce::File::isAbsolutePath (path))
        return;
    const juce::File file (path);
    if (! file.existsAsFile())
        return;

    juce::var payload;
    // Unlike a drop, a reload gives up without a message and keeps the clip in use, for example
    // when the file is gone or cannot be parsed.
    if (parseMidiFileToScorePayload (file, payload, SnapSettings::fromString (state.getSnapSettingsText())).failed())
        return;

    applyImportPayload (payload);
    if (window != nullptr)
        window->notifyImportFileLoaded (file);
}

void Corrovan::applyImportPayload (const juce::var& payload)
{
    state.setTransferMode (TransferMode::Import);
    state.setImportChipContentVar (payload);
    // An import replaces the export clip, just as a fetch empties the import clip.
    state.setExportChipContentVar ({});
    if (window != nullptr)
        window->setImportClip (payload);
}

void Corrovan::alert (const juce::String& message)
{
    gfx::alert (message, window != nullptr ? window->getGadget() : nullptr);
}
} // namespace crv
