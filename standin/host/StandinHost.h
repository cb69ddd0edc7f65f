#pragma once

#include "standin/plugin-language/ScriptHost.h"
#include "standin/score/ScoreDesk.h"
#include "standin/server/HostServer.h"

#include <memory>
#include <mutex>

namespace standin
{
// The host as our scripts meet it: the interpreter with the plug-ins of the application's
// kit root loaded, a simulated active score, and application launches that really start
// the program at the path the engine script computes.
//
// The host's user folder is the folder whose "Plugins/Noxara" is the kit root, so both
// sides meet in the same temp folder.
class StandinHost
{
public:
    struct Options
    {
        juce::File kitRoot;              // where the application installed its scripts
        int programVersion = 20240800;   // 7510 or below for the older host
        bool startLaunchedApplications = false;
        std::vector<int> barLengths { 1024 }; // of the blank score opened at start
        // Where an opened score description's file is placed when the file it names lies
        // outside the folder scripts may write in (the samples name Mac paths): scripts save
        // stems, parts and PDFs beside the score. Empty: every score keeps the file it names.
        juce::File scoreFolder;
    };

    explicit StandinHost (Options options);
    ~StandinHost();

    // Loads (again) every plug-in of the kit root and runs their Initialize.
    juce::Array<ScriptError> loadPlugins();

    CallOutcome call (const juce::String& plugin, const juce::String& method, const juce::Array<juce::var>& args = {});

    // The engine's "callMethod": what the remote interface's "invokePlugin" runs.
    CallOutcome invoke (const juce::var& msgId, const juce::String& targetScript, const juce::String& method, const juce::var& argument);

    // Makes the server answer every invocation by running the engine script's "callMethod"
    // here. A script that ends with an error answers as a failed call: the reply carries the
    // message id, "result" false and the error, and no "methodRes", so the application's
    // callback gets no value; the error is kept for the test.
    void serveInvocations (HostServer& server);
    // What serveInvocations answers one invocation with; for a test's handler that answers
    // some invocations itself and hands the others back.
    HostServer::Reply answer (const HostServer::Invocation& invocation);
    juce::Array<ScriptError> getInvocationErrors() const;

    // Receives one line per event a user of the host would see or want to know of: message
    // boxes and yes/no questions with their answers, script errors, each reply sent. Called on
    // the thread that ran the script.
    void setEventLog (std::function<void (const juce::String&)> log);

    // The active score as a score description (the text --score reads).
    juce::String describeActiveScore() const;

    ScriptHost& getScriptHost() { return *host; }
    ScoreDesk& getDesk() { return *desk; }
    // The blank score opened at start.
    SimulatedScore& getScore() { return *score; }
    ScriptValue getScoreValue() const { return ScriptValue::object (score); }
    // Opens a score described by a score description file; it becomes the active score.
    // False with the loader's message when the description is refused.
    bool openScoreFile (const juce::File& file, juce::String& error);
    // The same for a description's text; null with the loader's message when it is refused.
    std::shared_ptr<SimulatedScore> openScoreText (const juce::String& description, juce::String& error);
    HostRecords& getRecords() { return host->getRecords(); }
    juce::File getUserFolder() const { return userFolder; }

private:
    Options options;
    juce::File userFolder;
    std::unique_ptr<ScriptHost> host;
    std::unique_ptr<ScoreDesk> desk;
    std::shared_ptr<SimulatedScore> score;
    std::vector<std::unique_ptr<juce::ChildProcess>> launched;
    // The interpreter runs one call at a time: tests and the server's thread share it.
    mutable std::recursive_mutex lock;
    juce::Array<ScriptError> invocationErrors;
    std::function<void (const juce::String&)> eventLog;

    void logEvent (const juce::String& line) const;
    // Places a score whose file lies outside the sandbox in the score folder.
    void placeScoreFile (ScoreModel& model) const;
};
} // namespace standin
