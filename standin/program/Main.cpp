// quill-standin: the stand-in host's WebSocket interface as a program of its own, for trying
// the application by hand. It prints every frame it receives and answers the engine
// script's "connectRequest" with true and every other invocation with null.
//
//   quill-standin [--port N] [--token TEXT] [--silent]
//
// --silent leaves invocations unanswered. Ends on Ctrl-C.
#include "standin/server/HostServer.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <iostream>
#include <thread>

namespace
{
std::atomic<bool> stopRequested { false };

void requestStop (int) { stopRequested = true; }
} // namespace

int main (int argc, char** argv)
{
    int port = 1898;
    juce::String token ("standin-token");
    bool silent = false;

    for (int i = 1; i < argc; ++i)
    {
        const juce::String arg (argv[i]);
        if (arg == "--port" && i + 1 < argc)
            port = juce::String (argv[++i]).getIntValue();
        else if (arg == "--token" && i + 1 < argc)
            token = juce::String (argv[++i]);
        else if (arg == "--silent")
            silent = true;
        else
        {
            std::cerr << "usage: quill-standin [--port N] [--token TEXT] [--silent]\n";
            return 2;
        }
    }

    standin::HostServer server;
    server.setIssuedToken (token);
    server.setOnFrame ([] (const standin::HostServer::Frame& frame) {
        if (frame.isClose)
            std::cout << "[" << frame.connection << "] close " << frame.closeCode << std::endl;
        else
            std::cout << "[" << frame.connection << "] " << frame.text.toStdString() << std::endl;
    });

    if (! silent)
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

    std::signal (SIGINT, requestStop);
    std::signal (SIGTERM, requestStop);
    std::cout << "listening on 127.0.0.1:" << server.getPort() << std::endl;

    while (! stopRequested)
        std::this_thread::sleep_for (std::chrono::milliseconds (100));

    server.stop();
    return 0;
}
