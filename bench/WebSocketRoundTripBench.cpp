// One request's whole road (queue, network thread, stand-in host's reply, callback on the
// message thread) and a burst of 10,000 requests, over loopback.
#include "engine/comm/web-socket/WebSocketManager.h"
#include "engine/platform/MemoryCredentialStore.h"
#include "standin/server/HostServer.h"

#include <benchmark/benchmark.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

namespace juce
{
// The message loop's own wait for the next event (JUCE's Linux run loop), so that the
// measured time is not rounded up to the 1 ms naps of runDispatchLoopUntil.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace
{
using Clock = std::chrono::steady_clock;

// Keeps one connected manager and its server for both socket benchmarks. The constructor returns
// only once a first request has been answered, so connecting is never part of a measured time.
struct Rig
{
    Rig()
    {
        // Whatever script and method are called, the reply is just the message's own id, so the
        // server's share of the measured time stays small.
        server.setDefaultHandler ([] (const standin::HostServer::Invocation& invocation) {
            return standin::HostServer::Reply::value (invocation.msgId);
        });
        server.start();

        // The server is started first, because its port is read for the manager a few lines below.
        manager = std::make_unique<WebSocketManager> (AppState (juce::ValueTree (AppState::APP_STATE), "AppState.xml"));
        manager->setCredentialStore (std::make_shared<platform::MemoryCredentialStore>());
        manager->setAlertFunction ([] (juce::String) {});
        manager->setPortForTesting (server.getPort());

        // Connect before measuring.
        bool done = false;
        // The callback writes to a local by reference, so the constructor must stay in the loop
        // below until the reply has come.
        manager->sendInvokePluginMsg ("Ombra", "connectRequest", {}, [&done] (juce::var) { done = true; },
                                      std::nullopt, std::nullopt, false);
        while (! done)
            juce::dispatchNextMessageOnSystemQueue (false);
    }

    // The manager goes first, while the server it is connected to still runs; the server is
    // stopped after it.
    ~Rig()
    {
        manager.reset();
        server.stop();
    }

    // Declared first, so that JUCE is initialised before the server and manager are made and shut
    // down after both are gone.
    juce::ScopedJuceInitialiser_GUI juceRuntime;
    standin::HostServer server;
    std::unique_ptr<WebSocketManager> manager;
};

// Made at the first call and kept until the program exits. The library may run a benchmark
// function several times to settle its iteration count, and those runs share this connection.
Rig& rig()
{
    static Rig instance;
    return instance;
}

// Callbacks run on this same thread from inside the dispatch call, so a plain bool is enough.
// Passing false makes the call wait for an event instead of returning at once; only the flag ends
// the loop.
void pumpUntil (const bool& done)
{
    while (! done)
        juce::dispatchNextMessageOnSystemQueue (false);
}

juce::var smallArgument()
{
    auto* object = new juce::DynamicObject();
    object->setProperty ("dataStr", "bar=12|staff=3");
    return juce::var (object);
}

// Sorts the caller's samples in place and takes percentiles by cutting the index down to a whole
// number. With 10 samples, p50 is index 4 (4.5 cut) and p99 is index 8 (8.91 cut), while the
// maximum is index 9.
void reportPercentiles (benchmark::State& state, std::vector<double>& microseconds)
{
    // With no samples, size() - 1 would wrap around and back() would have no element to return.
    if (microseconds.empty())
        return;

    std::sort (microseconds.begin(), microseconds.end());
    const auto at = [&] (double q) { return microseconds[(std::size_t) (q * (double) (microseconds.size() - 1))]; };
    state.counters["p50_us"] = at (0.50);
    state.counters["p99_us"] = at (0.99);
    state.counters["max_us"] = microseconds.back();
}

void BM_RoundTrip (benchmark::State& state)
{
    auto& r = rig();
    const auto argument = smallArgument();
    std::vector<double> samples;

    for (auto _ : state)
    {
        bool done = false;
        const auto start = Clock::now();
        r.manager->sendInvokePluginMsg ("NOX_Noxara", "getPlaybackState", argument, [&done] (juce::var) { done = true; },
                                        std::nullopt, std::nullopt, false);
        pumpUntil (done);
        samples.push_back (std::chrono::duration<double, std::micro> (Clock::now() - start).count());
    }

    reportPercentiles (state, samples);
}

void BM_Burst10000 (benchmark::State& state)
{
    constexpr int burst = 10000;
    auto& r = rig();
    const auto argument = smallArgument();
    std::vector<double> samples;
    // One slot per request, sized before the loop and written again in every iteration.
    std::vector<Clock::time_point> sentAt (burst);

    for (auto _ : state)
    {
        int answered = 0;
        bool done = false;

        // The whole burst is queued before the message loop is pumped, so a request's time
        // includes its wait behind the earlier ones.
        for (int i = 0; i < burst; ++i)
        {
            sentAt[(std::size_t) i] = Clock::now();
            r.manager->sendInvokePluginMsg ("NOX_Noxara", "storeNote", argument,
                                            [&, i] (juce::var) {
                                                // The index is captured by value because the loop
                                                // moves on before the reply comes; the rest is
                                                // captured by reference and lives until pumpUntil
                                                // returns.
                                                samples.push_back (std::chrono::duration<double, std::micro> (
                                                                       Clock::now() - sentAt[(std::size_t) i]).count());
                                                // Stays false up to the 9,999th reply and turns true
                                                // at the 10,000th.
                                                done = ++answered == burst;
                                            },
                                            std::nullopt, std::nullopt, false);
        }

        pumpUntil (done);
    }

    state.SetItemsProcessed (state.iterations() * burst);
    reportPercentiles (state, samples);
}
// For comparison on the same machine at the same time: a bare Beast client and echo server
// on two threads, blocking calls, no queues and no message loop.
void BM_BareBeastRoundTrip (benchmark::State& state)
{
    namespace asio = boost::asio;
    namespace websocket = boost::beast::websocket;
    using tcp = asio::ip::tcp;

    asio::io_context serverIo;
    // Port 0 lets the system choose a free port, which is read back below. The acceptor already
    // listens once constructed, so the client may connect before the echo thread reaches accept().
    tcp::acceptor acceptor (serverIo, { asio::ip::make_address ("127.0.0.1"), 0 });
    const auto port = acceptor.local_endpoint().port();

    std::thread echo ([&acceptor] {
        boost::system::error_code ec;
        websocket::stream<tcp::socket> ws (acceptor.accept());
        // Both ends turn off Nagle's algorithm, which could otherwise hold back small frames and
        // distort the time.
        ws.next_layer().set_option (tcp::no_delay (true));
        ws.accept();
        for (;;)
        {
            // A read appends to its buffer, so a new one for each message keeps earlier text out
            // of the echo.
            boost::beast::flat_buffer buffer;
            ws.read (buffer, ec);
            if (ec)
                return;
            ws.text (true);
            ws.write (buffer.data(), ec);
        }
    });

    asio::io_context io;
    websocket::stream<tcp::socket> client (io);
    client.next_layer().connect ({ asio::ip::make_address ("127.0.0.1"), port });
    client.next_layer().set_option (tcp::no_delay (true));
    client.handshake ("127.0.0.1", "/");
    client.text (true);

    const std::string request = R"({"message": "invokePlugin", "name": "Ombra", "method": "callMethod", "args": [7, "NOX_Noxara", "getPlaybackState", {"dataStr": "bar=12|staff=3"}]})";
    std::vector<double> samples;

    for (auto _ : state)
    {
        const auto start = Clock::now();
        client.write (asio::buffer (request));
        boost::beast::flat_buffer buffer;
        client.read (buffer);
        samples.push_back (std::chrono::duration<double, std::micro> (Clock::now() - start).count());
    }

    // Closing makes the echo thread's read return an error, which ends its loop; join() before
    // this would wait forever.
    client.close (websocket::close_code::normal);
    echo.join();
    reportPercentiles (state, samples);
}
} // namespace

BENCHMARK (BM_BareBeastRoundTrip)->Unit (benchmark::kMicrosecond)->MinTime (2.0);
BENCHMARK (BM_RoundTrip)->Unit (benchmark::kMicrosecond)->MinTime (2.0);
BENCHMARK (BM_Burst10000)->Unit (benchmark::kMillisecond)->Iterations (5);
