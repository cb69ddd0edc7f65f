#include "FuzzTarget.h"

#include "standin/server/HostServer.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/streambuf.hpp>
#include <boost/asio/write.hpp>

#include <string>

namespace
{
namespace standin_frames_fuzz
{
// A client's text frame, masked as a client's must be.
std::string clientFrame (const std::string& payload)
{
    std::string frame;
    frame += (char) 0x81;
    const auto size = payload.size();
    if (size < 126)
        frame += (char) (0x80 | size);
    else
    {
        frame += (char) (0x80 | 126);
        frame += (char) ((size >> 8) & 0xff);
        frame += (char) (size & 0xff);
    }
    const char mask[4] = { 0x11, 0x22, 0x33, 0x44 };
    frame.append (mask, 4);
    for (size_t i = 0; i < size; ++i)
        frame += (char) (payload[i] ^ mask[i % 4]);
    return frame;
}

bool sentinelHandled (const standin::HostServer& server)
{
    for (const auto& invocation : server.getInvocations())
        if (invocation.method == "sentinel")
            return true;
    return false;
}
} // namespace standin_frames_fuzz
} // namespace

// Bytes a client sends the stand-in's WebSocket server after the handshake and the connect
// message: frames of any kind, cut anywhere. A frame that completes is handled; whatever
// the bytes, the server goes on serving the connection or drops it.
QUILL_FUZZ_TARGET (standinFrames)
{
    using namespace standin_frames_fuzz;
    namespace asio = boost::asio;
    using asio::ip::tcp;

    standin::HostServer server;
    quill::fuzz::require (server.start (0), "the server listens");

    asio::io_context io;
    tcp::socket socket (io);
    boost::system::error_code ec;
    socket.connect ({ asio::ip::make_address ("127.0.0.1"), (unsigned short) server.getPort() }, ec);
    quill::fuzz::require (! ec, "the server accepts a connection");

    const std::string handshake = "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                                  "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n";
    asio::write (socket, asio::buffer (handshake), ec);
    asio::streambuf response;
    asio::read_until (socket, response, "\r\n\r\n", ec);
    quill::fuzz::require (! ec, "the server answers the handshake");

    asio::write (socket, asio::buffer (clientFrame (R"({"handle": "fuzz"})")), ec);
    asio::write (socket, asio::buffer (data, size), ec);
    // A complete frame after the input: once it is handled, so is every frame before it. An
    // input that ends inside a frame swallows it; the server then simply waits for more.
    asio::write (socket, asio::buffer (clientFrame (R"({"message": "invokePlugin", "args": [1, "s", "sentinel", 0]})")), ec);

    const auto end = juce::Time::getMillisecondCounter() + 200;
    while (! sentinelHandled (server) && juce::Time::getMillisecondCounter() < end)
        juce::Thread::sleep (1);

    socket.close (ec);
    server.stop();
}
