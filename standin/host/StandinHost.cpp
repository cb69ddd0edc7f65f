#include "standin/host/StandinHost.h"

#include "standin/plugin-language/HostApplicationObject.h"
#include "standin/score/ScoreDescriptionLoader.h"
#include "standin/server/HostServer.h"

namespace standin
{
StandinHost::StandinHost (Options o)
    : options (std::move (o)),
      userFolder (options.kitRoot.getParentDirectory().getParentDirectory())
{
    ScriptHostSettings settings;
    settings.userFolder = userFolder;
    settings.applicationDataFolder = userFolder.getParentDirectory();
    settings.sandbox = userFolder;
    settings.programVersion = options.programVersion;
    settings.launchHook = [this] (const juce::String& path, const juce::StringArray& parameters)
    {
        if (! options.startLaunchedApplications)
            return false;
        juce::StringArray command { path };
        command.addArray (parameters);
        auto process = std::make_unique<juce::ChildProcess>();
        if (! process->start (command, 0))
            return false;
        launched.push_back (std::move (process));
        return true;
    };

    host = std::make_unique<ScriptHost> (settings);
    desk = std::make_unique<ScoreDesk> (*host);
    ScoreModel blank;
    blank.bars.clear();
    for (auto length : options.barLengths)
        blank.bars.push_back ({ length, (int) blank.bars.size() + 1, 4, 4 });
    blank.systemStaff.bars.resize (blank.bars.size());
    score = desk->open (std::move (blank));
}

bool StandinHost::openScoreFile (const juce::File& file, juce::String& error)
{
    ScoreModel model;
    if (! ScoreDescriptionLoader::loadFile (file, model, error))
        return false;
    const std::scoped_lock guard (lock);
    desk->open (std::move (model));
    return true;
}

std::shared_ptr<SimulatedScore> StandinHost::openScoreText (const juce::String& description, juce::String& error)
{
    ScoreModel model;
    if (! ScoreDescriptionLoader::loadText (description, "description", model, error))
        return {};
    const std::scoped_lock guard (lock);
    return desk->open (std::move (model));
}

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
    return host->call (plugin, method, args);
}

CallOutcome StandinHost::invoke (const juce::var& msgId, const juce::String& targetScript, const juce::String& method, const juce::var& argument)
{
    // Everything one remote call changes is one undo step.
    const std::scoped_lock guard (lock);
    desk->beginRemoteCall();
    auto outcome = call ("Ombra", "callMethod", { msgId, targetScript, method, argument });
    desk->endRemoteCall();
    return outcome;
}

void StandinHost::serveInvocations (HostServer& server)
{
    server.setDefaultHandler ([this] (const HostServer::Invocation& invocation)
    {
        const auto outcome = invoke (invocation.msgId, invocation.targetScript, invocation.method, invocation.argument);
        if (! outcome.succeeded())
        {
            const std::scoped_lock guard (lock);
            invocationErrors.add (outcome.error);
            return HostServer::Reply::none();
        }
        auto reply = HostServer::Reply::value (outcome.result["methodRes"]);
        reply.msgId = outcome.result["msgId"];
        return reply;
    });
}

juce::Array<ScriptError> StandinHost::getInvocationErrors() const
{
    const std::scoped_lock guard (lock);
    return invocationErrors;
}
} // namespace standin
