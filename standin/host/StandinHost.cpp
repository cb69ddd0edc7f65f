/*
 * Runs plug-in scripts against a simulated score and answers remote invocations with their
 * results. The constructor sets up the interpreter, the desk and a blank score; loadPlugins must
 * run before remote calls, since these go through the "Ombra" plug-in. A served invocation passes
 * from answer to invoke to call, and the outcome comes back as a reply and a log line. One
 * recursive mutex guards the interpreter, so these methods can nest and be used from several
 * threads.
 */
#include "standin/host/StandinHost.h"

#include "standin/host/HostEventText.h"

#include "standin/plugin-language/HostApplicationObject.h"
#include "standin/score/ScoreDescriptionLoader.h"
#include "standin/score/ScoreDescriptionWriter.h"
#include "standin/server/HostServer.h"

namespace standin
{
// options is declared before userFolder, which is worked out from it: a kit root of
// /a/Host/Plugins/Noxara gives the user folder /a/Host.
StandinHost::StandinHost (Options o)
    : options (std::move (o)),
      userFolder (options.kitRoot.getParentDirectory().getParentDirectory())
{
    ScriptHostSettings settings;
    settings.userFolder = userFolder;
    // One level above the user folder, while the sandbox below is the user folder itself.
    settings.applicationDataFolder = userFolder.getParentDirectory();
    settings.sandbox = userFolder;
    settings.programVersion = options.programVersion;
    // Returns false both when launches are switched off and when the process cannot start. It
    // captures this, because started processes are kept in launched for the destructor to wait on.
    settings.launchHook = [this] (const juce::String& path, const juce::StringArray& parameters)
    {
        if (! options.startLaunchedApplications)
            return false;
        juce::StringArray command { path };
        command.addArray (parameters);
        auto process = std::make_unique<juce::ChildProcess>();
        // The flags 0 capture neither output stream, so a program that prints a lot cannot block
        // on a pipe nobody reads.
        if (! process->start (command, 0))
            return false;
        launched.push_back (std::move (process));
        return true;
    };

    host = std::make_unique<ScriptHost> (settings);
    desk = std::make_unique<ScoreDesk> (*host);
    ScoreModel blank;
    // Bars the model may start with are dropped, so that only the lengths from the options count.
    // The size is read before each push, which numbers the bars from 1: two lengths give bars 1
    // and 2.
    blank.bars.clear();
    for (auto length : options.barLengths)
        blank.bars.push_back ({ length, (int) blank.bars.size() + 1, 4, 4 });
    // The system staff must have as many bars as the score.
    blank.systemStaff.bars.resize (blank.bars.size());
    score = desk->open (std::move (blank));
}

bool StandinHost::openScoreFile (const juce::File& file, juce::String& error)
{
    // The description is loaded before the desk is touched, so a refused one leaves the active
    // score as it was.
    ScoreModel model;
    if (! ScoreDescriptionLoader::loadFile (file, model, error))
        return false;
    placeScoreFile (model);
    const std::scoped_lock guard (lock);
    desk->open (std::move (model));
    return true;
}

void StandinHost::placeScoreFile (ScoreModel& model) const
{
    if (options.scoreFolder == juce::File() || model.fileName.isEmpty())
        return;
    const auto named = model.fileName;
    // A file already below the user folder keeps its path; a relative name does not pass this test
    // and is placed in the score folder.
    if (juce::File::isAbsolutePath (named) && juce::File (named).isAChildOf (userFolder))
        return;
    // Only the part after the last slash is kept: "/Users/x/Song.sib" becomes "Song.sib" in the
    // score folder. A name without a slash is used whole.
    const auto placed = options.scoreFolder.getChildFile (named.fromLastOccurrenceOf ("/", false, false));
    options.scoreFolder.createDirectory();
    model.fileName = placed.getFullPathName();
    logEvent ("score \"" + model.title + "\": its file " + named + " lies outside the folder scripts may write in; it is "
              + model.fileName + " here, and what scripts save beside it goes to " + options.scoreFolder.getFullPathName());
}

std::shared_ptr<SimulatedScore> StandinHost::openScoreText (const juce::String& description, juce::String& error)
{
    ScoreModel model;
    if (! ScoreDescriptionLoader::loadText (description, "description", model, error))
        return {};
    const std::scoped_lock guard (lock);
    return desk->open (std::move (model));
}

// Each process gets up to five seconds in turn, so three that hang can hold up the destructor for
// fifteen.
StandinHost::~StandinHost()
{
    // Launched applications end by themselves when the host goes away; wait briefly so that
    // a test's temporary folders are not removed under them.
    for (auto& process : launched)
        if (! process->waitForProcessToFinish (5000))
            process->kill();
}

juce::Array<ScriptError> StandinHost::loadPlugins()
{
    const std::scoped_lock guard (lock);
    return host->loadPluginFolder (options.kitRoot);
}

CallOutcome StandinHost::call (const juce::String& plugin, const juce::String& method, const juce::Array<juce::var>& args)
{
    const std::scoped_lock guard (lock);
    const auto& records = host->getRecords();
    // The records outlast a single call, so their sizes are noted first and only later entries are
    // logged: with 3 boxes before and 5 after, those at index 3 and 4 are new.
    const auto boxesBefore = records.messageBoxes.size(), questionsBefore = records.questions.size();
    auto outcome = host->call (plugin, method, args);
    if (eventLog)
    {
        // A test may have cleared the records meanwhile: then all that are there are new.
        for (int i = boxesBefore > records.messageBoxes.size() ? 0 : boxesBefore; i < records.messageBoxes.size(); ++i)
            logEvent (HostEventText::messageBox (records.messageBoxes[i]));
        // The answer is read from the settings after the run, so all questions of one call are
        // logged with the same one.
        for (int i = questionsBefore > records.questions.size() ? 0 : questionsBefore; i < records.questions.size(); ++i)
            logEvent (HostEventText::question (records.questions[i], host->getSettings().yesNoAnswer));
        if (const auto end = HostEventText::scriptEnd (outcome); end.isNotEmpty())
            logEvent (end);
    }
    return outcome;
}

CallOutcome StandinHost::invoke (const juce::var& msgId, const juce::String& targetScript, const juce::String& method, const juce::var& argument)
{
    // Everything one remote call changes is one undo step.
    const std::scoped_lock guard (lock);
    // The lock is held from the opening of the undo step to its end, so no other thread's call can
    // slip its changes in. call takes the same lock again, which needs the mutex to be recursive.
    desk->beginRemoteCall();
    auto outcome = call ("Ombra", "callMethod", { msgId, targetScript, method, argument });
    desk->endRemoteCall();
    return outcome;
}

void StandinHost::serveInvocations (HostServer& server)
{
    // The handler keeps a plain pointer to this host, so the server must not run it after the host
    // is gone.
    server.setDefaultHandler ([this] (const HostServer::Invocation& invocation) { return answer (invocation); });
}

HostServer::Reply StandinHost::answer (const HostServer::Invocation& invocation)
{
    const auto outcome = invoke (invocation.msgId, invocation.targetScript, invocation.method, invocation.argument);
    if (! outcome.succeeded())
    {
        {
            // invoke has already released the lock, and getInvocationErrors may be copying the
            // list on another thread.
            const std::scoped_lock guard (lock);
            invocationErrors.add (outcome.error);
        }
        logEvent (HostEventText::failedReply (invocation.msgId, invocation.targetScript, invocation.method, outcome));
        // Without a value the application's callback cannot take the call for one that worked.
        auto* returned = new juce::DynamicObject();
        // The message id sits inside "returnValue", while "result" and "error" are at the top
        // level of the message.
        returned->setProperty ("msgId", invocation.msgId);
        auto* message = new juce::DynamicObject();
        message->setProperty ("returnValue", juce::var (returned));
        message->setProperty ("result", false);
        message->setProperty ("error", outcome.error.toString());
        return HostServer::Reply::raw (juce::JSON::toString (juce::var (message), true));
    }
    // The value and the id both come from what callMethod returned; the log line below uses the id
    // of the invocation.
    auto reply = HostServer::Reply::value (outcome.result["methodRes"]);
    reply.msgId = outcome.result["msgId"];
    logEvent (HostEventText::reply (invocation.msgId, invocation.targetScript, invocation.method, reply.methodRes));
    return reply;
}

void StandinHost::setEventLog (std::function<void (const juce::String&)> log)
{
    const std::scoped_lock guard (lock);
    // An empty function switches logging off, as both call and logEvent test it first.
    eventLog = std::move (log);
}

void StandinHost::logEvent (const juce::String& line) const
{
    if (eventLog)
        eventLog (line);
}

juce::String StandinHost::describeActiveScore() const
{
    const std::scoped_lock guard (lock);
    auto* active = desk->getActive();
    // With no active score on the desk, the blank score opened at start is described instead.
    return ScoreDescriptionWriter::toText (active != nullptr ? active->getModel() : score->getModel());
}

juce::Array<ScriptError> StandinHost::getInvocationErrors() const
{
    const std::scoped_lock guard (lock);
    return invocationErrors;
}
} // namespace standin
