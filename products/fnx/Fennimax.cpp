#include "products/fnx/Fennimax.h"

#include "engine/state/PlgFileContents.h"
#include "engine/state/TreeFiles.h"
#include "engine/comm/ActionStoreScoreState.h"
#include "engine/gfx/DeleteLater.h"
#include "engine/gfx/Dialogs.h"
#include "engine/platform/Opener.h"
#include "engine/utils/VarInt.h"
#include "products/fnx/FnxUtils.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <EmbeddedScripts.h>

namespace fnx
{
ProductRegistrar<Fennimax> Fennimax::registrar_ { ProductRegistrar<Fennimax>::defaultFactory };

namespace
{
// A plain object: the framework also counts arrays as objects.
bool isReplyObject (const juce::var& reply)
{
    return reply.getDynamicObject() != nullptr && ! reply.isArray();
}

// The characters the script takes out of a stem's name before it names the file.
juce::String fileNameOfStem (const juce::String& name)
{
    return name.removeCharacters ("/\\:");
}

// What the script adds to a stem's file name for the host's render, so that the host never
// writes over a stem the user keeps.
const juce::String renderSuffix (".render");

const juce::StringArray stemExtensions { ".wav", ".aiff", ".mp3" };

} // namespace

Fennimax::Fennimax()
{
    attemptRetrieveStateFile (state, stateFileName);
}

Fennimax::~Fennimax()
{
    *alive = false;
    // Quitting keeps the work as the close button does. The stems go back into the score only
    // while their window is open: a closed window's stems were stored when it closed, and the
    // host's active score may since be another one.
    storeStateFile (state, stateFileName);
    if (gadget != nullptr)
    {
        storeScoreState();
        gadget->removeFromDesktop();
    }
}

juce::String Fennimax::getPlgFileContents()
{
    return PlgFileContents { embedded::scripts::NOX_Fennimax_plg, embedded::scripts::NOX_Fennimax_plgSize }.get();
}

void Fennimax::onOpenInterface (bool, juce::String payload)
{
    processInitialPayload (payload);
    sendActionConnectionRequest ([this, weak = std::weak_ptr<bool> (alive)] (juce::var) {
        if (weak.lock() != nullptr && gadget != nullptr)
            showGadget (gadget.get(), GadgetState (state));
    });
    createAndShowGadget();
}

void Fennimax::processInitialPayload (const juce::String& payload)
{
    // The folder may itself hold "|": it ends where the stored state begins ("|<"), or at a
    // final "|" when the score holds no state. Otherwise the first "|" splits.
    juce::String folder, stateText;
    const int stateStart = payload.indexOf ("|<");
    if (stateStart >= 0)
    {
        folder = payload.substring (0, stateStart);
        stateText = payload.substring (stateStart + 1);
    }
    else if (payload.endsWithChar ('|'))
        folder = payload.dropLastCharacters (1);
    else if (payload.containsChar ('|'))
    {
        folder = payload.upToFirstOccurrenceOf ("|", false, false);
        stateText = payload.fromFirstOccurrenceOf ("|", false, false);
    }
    else
        stateText = payload;

    // The state comes from the score, which anyone may have written: it is read as the state
    // files are, with their limits, and one that cannot be read is told once.
    const auto parsed = TreeFiles::parseTree (stateText.toRawUTF8(), stateText.getNumBytesAsUTF8());
    if (stateText.isNotEmpty() && ! parsed.isValid())
        tellPayloadUnreadable();
    if (parsed.isValid())
        scoreState.copyPropertiesAndChildrenFrom (parsed, nullptr);
    else
    {
        scoreState.removeAllProperties (nullptr);
        scoreState.removeAllChildren (nullptr);
    }
    if (scoreState[FnxScoreState::exportFolder].toString().isEmpty())
        scoreState.setProperty (FnxScoreState::exportFolder, folder, nullptr);
    settleUnfinishedStems();
}

void Fennimax::settleUnfinishedStems()
{
    // A stem stored while its export was under way (the window closed, the application quit)
    // never hears of its end: its file tells. The stem whose request is still out is left to
    // its reply.
    const juce::String folder = FnxScoreState (scoreState).getExportFolder();
    const auto list = scoreState.getChildWithName (FnxScoreState::StemList::type);
    for (auto child : list)
    {
        FnxScoreState::Stem stem (child);
        const auto status = FnxStemExportStatus::fromString (child[FnxScoreState::Stem::exportStatus].toString());
        if (status != FnxStemExportStatus::Processing && status != FnxStemExportStatus::Cued)
            continue;
        if (exportPosition < exportIds.size() && exportIds[exportPosition] == stem.getId())
            continue;
        bool made = false;
        if (juce::File::isAbsolutePath (folder))
            for (const auto& extension : stemExtensions)
                made = made || juce::File (folder).getChildFile (fileNameOfStem (stem.getName()) + extension).existsAsFile();
        stem.setExportStatus (made ? FnxStemExportStatus::Exported : FnxStemExportStatus::Failed);
    }
}

void Fennimax::createAndShowGadget()
{
    auto previous = std::move (gadget);
    gadget = std::make_unique<FnxGadget> (FnxState (state), FnxScoreState (scoreState));
    gadget->onAddStem = [this] { addStemFromSelection(); };
    gadget->onExport = [this] { exportStems(); };
    gadget->onClose = [this] { closeGadget(); };
    gadget->onRemoveStem = [this] (int stemId) { removeStem (stemId); };
    if (previous != nullptr)
        // The host's trigger may come while one of the old window's callbacks runs.
        gfx::deleteLater (std::move (previous));
    showGadget (gadget.get(), GadgetState (state));
}

void Fennimax::closeGadget()
{
    storeStateFile (state, stateFileName);
    storeScoreState();
    if (gadget != nullptr)
        // The close button is still on the stack: the window goes once its click has returned.
        gfx::deleteLater (std::move (gadget));
}

void Fennimax::storeScoreState()
{
    auto* comm = getComm();
    if (comm == nullptr)
        return;
    ActionStoreScoreState action (FnxConstants::kScoreStateSection, scoreState);
    action.begin();
    action.commit (*comm);
}

void Fennimax::addStemFromSelection()
{
    // The counter moves on even when the request adds nothing, so an id is never reused.
    const int stemId = FnxScoreState (scoreState).getOrCreateStemList().generateNextStemId();
    auto* object = new juce::DynamicObject();
    object->setProperty ("newStemId", stemId);
    addStemAction.setArg (juce::var (object));
    addStemAction.setOnResponse ([this, weak = std::weak_ptr<bool> (alive)] (juce::var reply) {
        if (weak.lock() == nullptr || ! isReplyObject (reply))
            return;
        if (VarInt::read (reply["staffCount"]) == 0)
        {
            gfx::alert ("Please select one or more staves from the score first.", gadget.get());
            return;
        }
        const int repliedId = VarInt::read (reply["stemId"]);
        if (repliedId == 0)
            return;
        FnxScoreState (scoreState).getOrCreateStemList().appendStem (
            FnxScoreState::Stem (repliedId, FnxUtils::stemNameFromShortNameList (reply["name"].toString())));
        // The tags are in the score now: so is the stem that names them.
        storeScoreState();
    });
    addStemAction.setOnFailure ([this, weak = std::weak_ptr<bool> (alive)] {
        if (weak.lock() != nullptr)
            gfx::alert (WebSocketAction::failedReplyMessage, gadget.get());
    });
    sendAction (addStemAction, false);
}

void Fennimax::removeStem (int stemId)
{
    auto* object = new juce::DynamicObject();
    object->setProperty ("stemId", stemId);
    removeStemAction.setArg (juce::var (object));
    removeStemAction.setOnResponse ([this, weak = std::weak_ptr<bool> (alive)] (juce::var reply) {
        if (weak.lock() == nullptr || ! isReplyObject (reply))
            return;
        FnxScoreState score (scoreState);
        if (const auto stem = score.findStemById (VarInt::read (reply["stemId"])))
        {
            score.getOrCreateStemList().removeStem (*stem);
            storeScoreState();
        }
    });
    removeStemAction.setOnFailure ([this, weak = std::weak_ptr<bool> (alive)] {
        if (weak.lock() != nullptr)
            gfx::alert (WebSocketAction::failedReplyMessage, gadget.get());
    });
    sendAction (removeStemAction, false);
}

void Fennimax::exportStems()
{
    exportIds.clear();
    exportPosition = 0;
    const auto list = scoreState.getChildWithName (FnxScoreState::StemList::type);
    for (const auto& child : list)
    {
        const FnxScoreState::Stem stem (child);
        if (child.hasType (FnxScoreState::Stem::type) && stem.isSelected())
            exportIds.add (stem.getId());
    }
    exportAction.setOnResponse ([this, weak = std::weak_ptr<bool> (alive)] (juce::var reply) {
        if (weak.lock() != nullptr)
            exportStemsHandleReply (reply);
    });
    // No answer can come (the host went away, the script stopped): as a failed reply.
    exportAction.setOnFailure ([this, weak = std::weak_ptr<bool> (alive)] {
        if (weak.lock() == nullptr)
            return;
        exportStemsHandleReply (juce::var());
        gfx::alert (WebSocketAction::failedReplyMessage, gadget.get());
    });
    exportNextStem();
}

void Fennimax::exportNextStem()
{
    if (exportPosition >= exportIds.size())
        return;
    const int stemId = exportIds[exportPosition];
    const FnxScoreState score (scoreState);
    if (auto stem = score.findStemById (stemId))
        stem->setExportStatus (FnxStemExportStatus::Processing);
    exportAction.buildAndSetArgForStem (FnxState (state), score, stemId);
    sendAction (exportAction, false);
}

juce::File Fennimax::findExportedFile (const juce::String& path, const FnxScoreState::Stem& stem) const
{
    const auto folder = FnxScoreState (scoreState).getExportFolder();
    if (! juce::File::isAbsolutePath (path) || ! juce::File::isAbsolutePath (folder))
        return {};
    const juce::File file (path);
    const auto name = file.getFileNameWithoutExtension();
    const auto stemName = fileNameOfStem (stem.getName());
    if (file.getParentDirectory() != juce::File (folder) || (name != stemName && name != stemName + renderSuffix)
        || ! stemExtensions.contains (file.getFileExtension(), true))
        return {};
    return file;
}

juce::File Fennimax::finishFile (const juce::File& file, const juce::String& audioFormat)
{
    const auto conversion = convertToFileFormat (file, audioFormat);
    if (conversion == Conversion::failed)
    {
        // The host's render is the tool's own file; a stem file the user had stays as it was.
        if (file.getFileNameWithoutExtension().endsWith (renderSuffix))
            file.deleteFile();
        return {};
    }

    auto made = file;
    if (conversion == Conversion::converted)
        made = file.withFileExtension (audioFormat == FnxConstants::kFormatAiff ? ".aiff" : ".wav");
    if (! made.getFileNameWithoutExtension().endsWith (renderSuffix))
        return made;

    // Only the stem's file of this very name and format is replaced.
    const auto name = made.getFileNameWithoutExtension().dropLastCharacters (renderSuffix.length());
    const auto target = made.getSiblingFile (name + made.getFileExtension());
    if (! made.moveFileTo (target))
    {
        made.deleteFile();
        return {};
    }
    return target;
}

void Fennimax::exportStemsHandleReply (const juce::var& reply)
{
    FnxScoreState score (scoreState);
    if (! isReplyObject (reply))
    {
        // The script failed: the run ends here, and the stem says so.
        if (exportPosition < exportIds.size())
            if (auto stem = score.findStemById (exportIds[exportPosition]))
                stem->setExportStatus (FnxStemExportStatus::Failed);
        return;
    }

    if (auto stem = score.findStemById (VarInt::read (reply["stemId"])))
    {
        bool exported = reply["status"].toString() != FnxStemExportStatus::toString (FnxStemExportStatus::Failed);
        if (exported)
        {
            const auto file = findExportedFile (reply["file"].toString(), *stem);
            exported = file.existsAsFile() && finishFile (file, FnxState (state).get (FnxState::audioFormat)) != juce::File();
        }
        stem->setExportStatus (exported ? FnxStemExportStatus::Exported : FnxStemExportStatus::Failed);
        const auto folder = score.getExportFolder();
        if (exported && juce::File::isAbsolutePath (folder) && juce::File (folder).isDirectory())
            platform::Opener::open (juce::File (folder));
    }
    ++exportPosition;
    exportNextStem();
}

Fennimax::Conversion Fennimax::convertToFileFormat (const juce::File& file, const juce::String& audioFormat)
{
    juce::String extension;
    if (audioFormat == FnxConstants::kFormatWav)
        extension = ".wav";
    else if (audioFormat == FnxConstants::kFormatAiff)
        extension = ".aiff";
    else
        return Conversion::untouched;
    if (file.hasFileExtension (extension))
        return Conversion::untouched;

    juce::AudioFormatManager manager;
    manager.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader (manager.createReaderFor (file));
    auto* format = manager.findFormatForFileExtension (extension);
    if (reader == nullptr || format == nullptr)
        return Conversion::failed;

    // Written beside the target and moved over it once complete: an older file of that name is
    // replaced whole, and a failure leaves it as it was.
    const auto target = file.withFileExtension (extension);
    juce::TemporaryFile temporary (target);
    {
        auto stream = std::make_unique<juce::FileOutputStream> (temporary.getFile(), 32768);
        if (! stream->openedOk())
            return Conversion::failed;
        stream->setPosition (0);
        stream->truncate();
        // Rate, channels and depth stay as the host rendered them.
        std::unique_ptr<juce::AudioFormatWriter> writer (format->createWriterFor (
            stream.get(), reader->sampleRate, reader->numChannels, (int) reader->bitsPerSample, {}, 0));
        if (writer == nullptr)
            return Conversion::failed; // the stream is still ours, and goes with it
        stream.release();
        if (! writer->writeFromAudioReader (*reader, 0, -1))
            return Conversion::failed;
        // Closing the writer finishes the file's header.
    }

    std::unique_ptr<juce::AudioFormatReader> check (manager.createReaderFor (temporary.getFile()));
    if (check == nullptr || check->lengthInSamples != reader->lengthInSamples || check->numChannels != reader->numChannels)
        return Conversion::failed;
    check.reset();
    reader.reset();
    if (! temporary.overwriteTargetFileWithTemporary())
        return Conversion::failed;
    file.deleteFile();
    return Conversion::converted;
}
} // namespace fnx
