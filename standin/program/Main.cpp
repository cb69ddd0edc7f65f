// quill-standin: the stand-in host as a program of its own. It listens where the host's
// WebSocket remote interface would, prints every frame it receives and answers invocations.
//
//   quill-standin [--port N] [--token TEXT] [--silent]
//                 [--kit-root DIR [--host-name NAME] [--run PLUGIN]... [--program-version N]
//                  [--score FILE]... [--dump FILE]] [--end-after METHOD]
//
// Without --kit-root it answers the engine script's "connectRequest" with true and every
// other invocation with null (--silent: not at all). With --kit-root it loads the plug-ins
// the application installed there, runs every invocation in them on a simulated score,
// starts the application when a script launches it, and counts as the running host for the
// application's host-presence check under NAME (by default "standin-" and its process id,
// so that stand-ins side by side do not count each other as a second host; not the
// program's own name, which the check would still find after the host has gone). Each
// --score opens the score a score description file describes (the last one is the active
// score); a refused description ends the program with its message. A score whose file lies
// outside the host's user folder gets a file in a folder of this run inside it (the log
// names it), so that what scripts save beside the score can be written. The applications it
// starts learn its port from QUILL_HOST_PORT. Each --run runs that plug-in's "Run" once
// listening, as if the user picked its menu entry; SIGUSR1 runs them again, as a further
// pick. --dump writes the active score as a score description when the program ends and on
// SIGUSR2. Ends on Ctrl-C, or with --end-after once it has answered an invocation of METHOD
// (as a host closed after a tool's last request: the run command ends with the key editor
// window this way). Ending, it waits a few seconds for the applications it started to quit
// and then ends them.
//
// Besides the frames it receives, it prints one line for each message box and yes/no
// question a script shows, each script error and each reply it sends.
#include "standin/host/HostEventText.h"
#include "standin/host/StandinHost.h"
#include "engine/comm/web-socket/WebSocketManager.h"
#include "standin/server/HostServer.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <sys/prctl.h>
#include <thread>
#include <unistd.h>

namespace
{
std::atomic<bool> stopRequested { false };
std::atomic<bool> pickRequested { false };
std::atomic<bool> dumpRequested { false };

void requestStop (int) { stopRequested = true; }
void requestPick (int) { pickRequested = true; }
void requestDump (int) { dumpRequested = true; }

int usage()
{
    std::cerr << "usage: quill-standin [--port N] [--token TEXT] [--silent]\n"
                 "                     [--kit-root DIR [--host-name NAME] [--run PLUGIN]... [--program-version N]\n"
                 "                      [--score FILE]... [--dump FILE]] [--end-after METHOD]\n";
    return 2;
}
} // namespace

int main (int argc, char** argv)
{
    int port = 1898;
    juce::String token ("standin-token");
    bool silent = false;
    // At most 15 bytes: the kernel keeps no more of a process name.
    juce::String kitRoot, hostName ("standin-" + juce::String ((int) ::getpid())), dumpFile;
    juce::StringArray pluginsToRun, scoreFiles;
    int programVersion = 20240800;
    juce::String endAfterMethod;

    for (int i = 1; i < argc; ++i)
    {
        const juce::String arg (argv[i]);
        const bool hasValue = i + 1 < argc;
        if (arg == "--port" && hasValue)
            port = juce::String (argv[++i]).getIntValue();
        else if (arg == "--token" && hasValue)
            token = juce::String (argv[++i]);
        else if (arg == "--silent")
            silent = true;
        else if (arg == "--kit-root" && hasValue)
            kitRoot = juce::String (argv[++i]);
        else if (arg == "--host-name" && hasValue)
            hostName = juce::String (argv[++i]);
        else if (arg == "--run" && hasValue)
            pluginsToRun.add (juce::String (argv[++i]));
        else if (arg == "--score" && hasValue)
            scoreFiles.add (juce::String (argv[++i]));
        else if (arg == "--dump" && hasValue)
            dumpFile = juce::File::getCurrentWorkingDirectory().getChildFile (juce::String (argv[++i])).getFullPathName();
        else if (arg == "--end-after" && hasValue)
            endAfterMethod = juce::String (argv[++i]);
        else if (arg == "--program-version" && hasValue)
            programVersion = juce::String (argv[++i]).getIntValue();
        else
            return usage();
    }

    // Frames, script events and replies come from the server's thread and this one.
    std::mutex printing;
    auto print = [&printing] (const juce::String& line)
    {
        const std::scoped_lock guard (printing);
        std::cout << line.toStdString() << std::endl;
    };

    standin::HostServer server;
    server.setIssuedToken (token);
    server.setOnFrame ([&print] (const standin::HostServer::Frame& frame) {
        print (standin::HostEventText::frame (frame.connection, frame.isClose, frame.closeCode, frame.text));
    });
    std::atomic<bool> answeredEndingMethod { false };

    std::unique_ptr<standin::StandinHost> host;
    if (kitRoot.isNotEmpty())
    {
        // The application decides whether the host runs from the process table: this
        // process takes the host's name, and the applications it starts look for it.
        ::prctl (PR_SET_NAME, hostName.substring (0, 15).toRawUTF8(), 0, 0, 0);
        ::setenv ("QUILL_HOST_PROCESS_NAME", hostName.substring (0, 15).toRawUTF8(), 1);

        const auto userFolder = juce::File (kitRoot).getParentDirectory().getParentDirectory();
        host = std::make_unique<standin::StandinHost> (standin::StandinHost::Options {
            juce::File (kitRoot), programVersion, true, { 1024 },
            userFolder.getChildFile ("Scores/run-" + juce::String ((int) ::getpid())) });
        host->setEventLog (print);
        print ("host name " + hostName.substring (0, 15));
        for (const auto& file : scoreFiles)
        {
            juce::String error;
            if (! host->openScoreFile (juce::File::getCurrentWorkingDirectory().getChildFile (file), error))
            {
                std::cerr << "quill-standin: " << error.toStdString() << std::endl;
                return 1;
            }
        }
        for (const auto& problem : host->loadPlugins())
            std::cerr << "quill-standin: " << problem.toString().toStdString() << std::endl;
        server.setDefaultHandler ([&host, &answeredEndingMethod, &endAfterMethod] (const standin::HostServer::Invocation& invocation) {
            auto reply = host->answer (invocation);
            if (endAfterMethod.isNotEmpty() && invocation.method == endAfterMethod)
                answeredEndingMethod = true;
            return reply;
        });
    }
    else if (! scoreFiles.isEmpty() || dumpFile.isNotEmpty())
        return usage();
    else if (! silent)
    {
        server.setDefaultHandler ([] (const standin::HostServer::Invocation&) { return standin::HostServer::Reply::value ({}); });
        server.setHandler ("Ombra", "connectRequest",
                           [] (const standin::HostServer::Invocation&) { return standin::HostServer::Reply::value (true); });
    }

    if (! server.start (port))
    {
        std::cerr << "quill-standin: cannot listen on 127.0.0.1:" << port << "\n";
        return 1;
    }

    // The applications started from here find this host at the port it really listens on.
    ::setenv (WebSocketManager::portVariable, juce::String (server.getPort()).toRawUTF8(), 1);

    std::signal (SIGINT, requestStop);
    std::signal (SIGTERM, requestStop);
    std::signal (SIGUSR2, requestDump);
    std::cout << "listening on 127.0.0.1:" << server.getPort() << std::endl;

    auto runMenuEntries = [&]
    {
        for (const auto& plugin : pluginsToRun)
        {
            print ("menu entry of " + plugin + " picked");
            const auto outcome = host != nullptr ? host->call (plugin, "Run") : standin::CallOutcome {};
            if (host == nullptr || ! outcome.succeeded())
                std::cerr << "quill-standin: " << plugin << ".Run failed: "
                          << (host != nullptr ? outcome.error.toString().toStdString() : "no --kit-root") << std::endl;
        }
    };
    std::signal (SIGUSR1, requestPick);
    runMenuEntries();

    auto dump = [&]
    {
        if (dumpFile.isEmpty() || host == nullptr)
            return;
        if (juce::File (dumpFile).replaceWithText (host->describeActiveScore(), false, false, "\n"))
            print ("score written to " + dumpFile);
        else
            std::cerr << "quill-standin: cannot write " << dumpFile << std::endl;
    };

    while (! stopRequested && ! answeredEndingMethod)
    {
        if (pickRequested.exchange (false))
            runMenuEntries();
        if (dumpRequested.exchange (false))
            dump();
        std::this_thread::sleep_for (std::chrono::milliseconds (100));
    }

    server.stop();
    dump();
    // The host goes away before the applications it started are waited for: under another
    // name this process no longer counts as the host, so they quit as they do when the real
    // host ends, with their files written.
    ::prctl (PR_SET_NAME, "host-gone", 0, 0, 0);
    host.reset();
    return 0;
}
