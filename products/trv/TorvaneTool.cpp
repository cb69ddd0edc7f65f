#include "products/trv/TorvaneTool.h"

#include "engine/state/PlgFileContents.h"
#include "engine/gfx/DeleteLater.h"
#include "engine/platform/Opener.h"
#include "products/trv/FactoryTemplateMgr.h"

#include <EmbeddedScripts.h>

#include <limits>

namespace trv
{
ProductRegistrar<TorvaneTool> TorvaneTool::registrar_ { ProductRegistrar<TorvaneTool>::defaultFactory };

namespace
{
// A plain object: the framework also counts arrays as objects.
bool isTrvReplyObject (const juce::var& reply)
{
    return reply.getDynamicObject() != nullptr && ! reply.isArray();
}
} // namespace

TorvaneTool::TorvaneTool()
{
    attemptRetrieveStateFile (state, stateFileName);
}

TorvaneTool::~TorvaneTool()
{
    *alive = false;
    // Quitting keeps the settings as the close button does.
    storeStateFile (state, stateFileName);
    if (gadget != nullptr)
        gadget->removeFromDesktop();
}

juce::String TorvaneTool::getPlgFileContents()
{
    return PlgFileContents { embedded::scripts::NOX_TorvaneTool_plg, embedded::scripts::NOX_TorvaneTool_plgSize }.get();
}

void TorvaneTool::onOpenInterface (bool, juce::String)
{
    fetchPartList();
    createAndShowGadget();
}

void TorvaneTool::fetchPartList()
{
    fetchAction.setArg ({});
    fetchAction.setOnResponse ([this, weak = std::weak_ptr<bool> (alive)] (juce::var reply) {
        if (weak.lock() != nullptr)
            loadScoreStateFromData (reply);
    });
    sendAction (fetchAction, false);
}

void TorvaneTool::loadScoreStateFromData (const juce::var& reply)
{
    if (! isTrvReplyObject (reply))
        return;
    ScoreState score (scoreState);
    scoreState.setProperty (ScoreState::scoreFile, reply["scoreFile"].toString(), nullptr);
    score.clearPartList();
    auto list = score.getOrCreatePartList();
    if (const auto* parts = reply["partList"].getArray())
        for (const auto& part : *parts)
            if (isTrvReplyObject (part))
            {
                list.appendPartItem (ScoreState::PartItem (ScoreState::PartItem::indexFromVar (part["partIndex"]), part["name"].toString(), part["sibFile"].toString()));
            }
    score.setExportStatus (ExportStatus::Pending);
    // The list the run walked is gone: a reply still on its way belongs to no run now.
    ++runNumber;
}

void TorvaneTool::createAndShowGadget()
{
    auto previous = std::move (gadget);
    gadget = std::make_unique<TrvGadget> (State (state), ScoreState (scoreState), *this);
    gadget->onClose = [this] { closeGadget(); };
    gadget->onCreateParts = [this] { createParts(); };
    gadget->onCancel = [this] { partsProcedureCancel(); };
    gadget->onMakePdfs = [this] { makePdfs(); };
    gadget->onMakePdfFullScore = [this] { makePdfFullScore(); };
    if (previous != nullptr)
        // The host's trigger may come while one of the old window's callbacks runs.
        gfx::deleteLater (std::move (previous));
    State toolState (state);
    FactoryTemplateMgr::ensureAndPersistIfNeeded (*this, toolState);
    showGadget (gadget.get(), GadgetState (state));
}

void TorvaneTool::closeGadget()
{
    if (gadget == nullptr)
        return;
    storeStateFile (state, stateFileName);
    // The close button is still on the stack: the window goes once its click has returned.
    gfx::deleteLater (std::move (gadget));
}

void TorvaneTool::makePdfFullScore()
{
    pdfFullScoreAction.setArg ({});
    pdfFullScoreAction.setOnResponse ([weak = std::weak_ptr<bool> (alive)] (juce::var reply) {
        if (weak.lock() == nullptr || ! isTrvReplyObject (reply))
            return;
        const auto path = reply["pdfFilePath"].toString();
        if (juce::File::isAbsolutePath (path) && juce::File (path).existsAsFile())
            platform::Opener::open (juce::File (path));
    });
    sendAction (pdfFullScoreAction, false);
}

void TorvaneTool::createParts()
{
    startRun (ExportMode::CreateParts);
}

void TorvaneTool::makePdfs()
{
    startRun (ExportMode::MakePdfs);
}

void TorvaneTool::startRun (ExportMode::Value mode)
{
    // One run at a time: a second press would put two requests out and skip parts.
    if (ScoreState (scoreState).getExportStatus() == ExportStatus::InProgress)
        return;
    ScoreState (scoreState).setExportMode (mode);
    partsProcedureStart();
}

void TorvaneTool::partsProcedureStart()
{
    ScoreState score (scoreState);
    if (score.getExportStatus() == ExportStatus::InProgress)
        return;
    cancelled = false;
    const auto run = ++runNumber;
    score.setCurrentPartIndex (0);
    score.getOrCreatePartList().setPendingForAll();
    // The script answers true when it made the part.
    createPartsAction.setOnResponse ([this, run, weak = std::weak_ptr<bool> (alive)] (juce::var reply) {
        if (weak.lock() != nullptr && run == runNumber)
            partStepAnswered ((bool) reply, {});
    });
    createPartsAction.setOnFailure ([this, run, weak = std::weak_ptr<bool> (alive)] {
        if (weak.lock() != nullptr && run == runNumber)
            partStepAnswered (false, "Sibelius did not answer");
    });
    score.setExportStatus (ExportStatus::InProgress);
    partsProcedureRun();
}

void TorvaneTool::partStepAnswered (bool made, const juce::String& failure)
{
    ScoreState current (scoreState);
    auto list = current.getOrCreatePartList();
    if (cancelled)
    {
        // The host finished the part it was at when the run was cancelled: made, it shows so.
        if (made)
            list.setFinishedForPendingAtIndex (inFlightIndex);
        return;
    }
    if (! made)
    {
        // The run stops at the first part not made: the next would fail the same way.
        juce::String message = failure;
        if (message.isEmpty() && ExportMode::fromString (current.getExportModeText()) != ExportMode::MakePdfs
            && ! partTemplateExists())
            message = "Part template not found";
        if (message.isEmpty())
            if (const auto part = list.findPartByIndex (inFlightIndex))
                message = part->getName() + " was not made";
        list.setFailedForAllInProgress();
        scoreState.setProperty (ScoreState::procedureMessage, message, nullptr);
        current.setExportStatus (ExportStatus::Failed);
        return;
    }
    const auto index = current.getCurrentPartIndex();
    current.setCurrentPartIndex (index == std::numeric_limits<juce::int64>::max() ? index : index + 1);
    partsProcedureRun();
}

bool TorvaneTool::partTemplateExists() const
{
    const auto path = State (state).getPartTemplateFile();
    return juce::File::isAbsolutePath (path) && juce::File (path).existsAsFile();
}

void TorvaneTool::partsProcedureRun()
{
    if (cancelled)
        return;
    ScoreState score (scoreState);
    auto list = score.getOrCreatePartList();
    list.setFinishedForAllInProgress();

    // The next part to make: the first part of the smallest index from the current one on that
    // is selected. Missing indices are jumped over in one go, however far the next one lies.
    auto index = score.getCurrentPartIndex();
    const auto count = list.getPartCount();
    for (;;)
    {
        if (index >= count)
        {
            score.setCurrentPartIndex (std::max (index, count));
            partsProcedureFinish();
            return;
        }
        std::optional<juce::int64> next;
        for (const auto& child : list.getTree())
        {
            const auto partIndex = ScoreState::PartItem (child).getPartIndex();
            if (partIndex >= index && (! next || partIndex < *next))
                next = partIndex;
        }
        if (! next)
        {
            index = count;
            continue;
        }
        index = *next;
        if (list.findPartByIndex (index)->isSelected())
            break;
        if (index == std::numeric_limits<juce::int64>::max())
        {
            index = count;
            continue;
        }
        ++index;
    }

    score.setCurrentPartIndex (index);
    auto* arg = new juce::DynamicObject();
    arg->setProperty ("partTemplateFile", State (state).getPartTemplateFile());
    arg->setProperty ("currentPartIndex", index);
    arg->setProperty ("exportMode", ExportMode::toString (ExportMode::fromString (score.getExportModeText())));
    createPartsAction.setArg (juce::var (arg));
    list.setInProgressForIndex (index);
    inFlightIndex = index;
    sendAction (createPartsAction, false);
}

void TorvaneTool::partsProcedureFinish()
{
    ScoreState (scoreState).setExportStatus (ExportStatus::Finished);
}

void TorvaneTool::partsProcedureCancel()
{
    ScoreState score (scoreState);
    if (score.getExportStatus() != ExportStatus::InProgress)
        return;
    cancelled = true;
    score.getOrCreatePartList().setPendingForAllInProgress();
    score.setExportStatus (ExportStatus::Pending);
}
} // namespace trv
