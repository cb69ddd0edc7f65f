#pragma once

#include "standin/server/HostServer.h"
#include "support/TestEnvironment.h"

#include <atomic>
#include <mutex>
#include <vector>

namespace quill::test
{
// The connection alerts, word for word as the user reads them.
inline const juce::String shortAlertText = "Could not stablish connection with Sibelius. Please retry.";
inline const juce::String connectFeatureAlertText =
    "Could not establish connection with Sibelius.\n\n"
    "Please make sure that the Sibelius Connect feature is enabled:\n\n"
    "1. Go to File > Preferences > Input Devices\n"
    "2. Under 'Sibelius Connect', tick the checkbox and set the Network port to 1898.";

// A clock the test moves by hand, for the expiry of awaited replies.
struct FakeClock
{
    std::atomic<double> nowMs { 10000.0 };

    double operator()() const { return nowMs.load(); }
    void advance (double ms) { nowMs = nowMs.load() + ms; }
};

// Texts handed to a callback on any thread, read on the test's thread.
class Recorder
{
public:
    void add (const juce::String& text)
    {
        std::lock_guard lock (mutex);
        texts.push_back (text);
    }

    std::vector<juce::String> get() const
    {
        std::lock_guard lock (mutex);
        return texts;
    }

    std::size_t size() const { return get().size(); }

private:
    mutable std::mutex mutex;
    std::vector<juce::String> texts;
};

// Receive buffer of the stand-in's connections in these tests, and an argument whose
// invocation does not fit it and the client's send buffer (at most 4 MB here) together, so
// that while the stand-in holds its reads the write stays in flight.
constexpr int standInReceiveBufferBytes = 64 * 1024;

inline juce::var oversizedArgument()
{
    auto* object = new juce::DynamicObject();
    object->setProperty ("dataStr", juce::String::repeatedString ("x", 5 * 1024 * 1024));
    return juce::var (object);
}

inline juce::var transportArgument (const juce::String& action)
{
    auto* object = new juce::DynamicObject();
    object->setProperty ("transportAction", action);
    return juce::var (object);
}

// The invocation frames the stand-in received (the connect messages left out).
inline std::vector<standin::HostServer::Invocation> invocationsOf (const standin::HostServer& server)
{
    return server.getInvocations();
}

// "method" or "method:transportAction" for each invocation, in the order written.
inline std::vector<juce::String> writtenMethods (const standin::HostServer& server)
{
    std::vector<juce::String> result;
    for (const auto& invocation : server.getInvocations())
    {
        auto name = invocation.method;
        if (invocation.argument.hasProperty ("transportAction"))
            name << ":" << invocation.argument["transportAction"].toString();
        result.push_back (name);
    }
    return result;
}

inline std::vector<standin::HostServer::Frame> textFramesOf (const standin::HostServer& server)
{
    std::vector<standin::HostServer::Frame> result;
    for (const auto& frame : server.getFrames())
        if (! frame.isClose)
            result.push_back (frame);
    return result;
}

inline const juce::String plainConnectMessage =
    "{\n"
    "          \"message\": \"connect\",\n"
    "          \"clientName\": \"Noxara\",\n"
    "          \"handshakeVersion\": \"1.0\",\n"
    "          \"plugins\": [\"Ombra\"]\n"
    "        }";

inline juce::String tokenConnectMessage (const juce::String& quotedToken)
{
    return "{\n"
           "          \"message\": \"connect\",\n"
           "          \"clientName\": \"Noxara\",\n"
           "          \"handshakeVersion\": \"1.0\",\n"
           "          \"sessionToken\": " + quotedToken + "}";
}
} // namespace quill::test
