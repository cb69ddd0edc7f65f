#include "standin/server/HostServer.h"

#include "support/TestEnvironment.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include <atomic>
#include <chrono>
#include <thread>

namespace
{
namespace host_server_test
{
namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using standin::HostServer;

namespace
{
// A plain blocking client, independent of the application's own.
class Client
{
public:
    // Returns only once the WebSocket handshake is done; a failed connection throws and so fails
    // the test.
    explicit Client (int port) : ws (io)
    {
        ws.next_layer().connect ({ asio::ip::make_address ("127.0.0.1"), (unsigned short) port });
        ws.handshake ("127.0.0.1", "/");
        ws.text (true);
    }

    void write (const std::string& text) { ws.write (asio::buffer (text)); }

    // Blocks until one whole message has arrived, however many frames it took, so call it only
    // when a reply is due.
    std::string read()
    {
        beast::flat_buffer buffer;
        ws.read (buffer);
        return beast::buffers_to_string (buffer.data());
    }

    // The stream is built on this context, so it must be declared first and destroyed last.
    asio::io_context io;
    websocket::stream<asio::ip::tcp::socket> ws;
};

const std::string invocation7 =
    R"({"message": "invokePlugin", "name": "Ombra", "method": "callMethod", "args": [7, "NOX_Noxara", "retrieveScore", null]})";
} // namespace

TEST (HostServer, AnswersConnectAndInvocationsAsTheHostDoes)
{
    struct Case { const char* name; HostServer::Reply reply; std::vector<std::string> expected; };

    // Replies that depart from the plain form: one without methodRes, one under a foreign msgId,
    // and one sent twice.
    auto omitted = HostServer::Reply::value (1);
    omitted.omitMethodRes = true;
    auto otherId = HostServer::Reply::value (1);
    otherId.msgId = juce::var ("abc");
    auto twice = HostServer::Reply::value ("x");
    twice.copies = 2;

    const std::vector<Case> cases = {
        { "value", HostServer::Reply::value (juce::var (42)), { R"({"returnValue": {"msgId": 7, "methodRes": 42}})" } },
        { "methodRes left out", omitted, { R"({"returnValue": {"msgId": 7}})" } },
        { "another msgId", otherId, { R"({"returnValue": {"msgId": "abc", "methodRes": 1}})" } },
        { "raw text", HostServer::Reply::raw ("not json"), { "not json" } },
        { "duplicate", twice, { R"({"returnValue": {"msgId": 7, "methodRes": "x"}})", R"({"returnValue": {"msgId": 7, "methodRes": "x"}})" } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        HostServer server;
        // The quote in the token shows that it is escaped when put into the JSON reply.
        server.setIssuedToken ("tok\"1");
        server.setHandler ("NOX_Noxara", "retrieveScore", [reply = c.reply] (const HostServer::Invocation&) { return reply; });
        ASSERT_TRUE (server.start());

        Client client (server.getPort());
        client.write ("{\"message\": \"connect\"}");
        EXPECT_EQ (client.read(), R"({"sessionToken": "tok\"1"})");

        client.write (invocation7);
        for (const auto& expected : c.expected)
            EXPECT_EQ (client.read(), expected);

        // The connect message is no invocation, so one entry is expected, even where the reply
        // went out twice.
        const auto invocations = server.getInvocations();
        ASSERT_EQ (invocations.size(), 1u);
        EXPECT_EQ ((int) invocations[0].msgId, 7);
        EXPECT_EQ (invocations[0].targetScript, "NOX_Noxara");
        EXPECT_EQ (invocations[0].method, "retrieveScore");
        EXPECT_TRUE (invocations[0].argument.isVoid());
    }
}

TEST (HostServer, RecordsLargeMessagesAndAnswersTheClose)
{
    HostServer server;
    ASSERT_TRUE (server.start());

    Client client (server.getPort());
    client.write ("{}");
    client.read();

    const std::string large (300000, 'y'); // arrives in several frames
    client.write (large);
    // Blocks until the server has answered the close, so the reason read from the stream below is
    // the server's echo of 1001.
    client.ws.close (websocket::close_code::going_away);

    // The three entries are the first message, the large one and the close. The large one counts
    // once, with its frames joined.
    ASSERT_TRUE (quill::test::pumpMessagesUntil ([&] { return server.getFrames().size() == 3; }));
    const auto frames = server.getFrames();
    EXPECT_EQ (frames[1].text.length(), (int) large.size());
    EXPECT_TRUE (frames[2].isClose);
    EXPECT_EQ (frames[2].closeCode, 1001);
    EXPECT_EQ (client.ws.reason().code, 1001);
    EXPECT_EQ (server.getConnectionCount(), 1);
}
TEST (HostServer, AnInvocationCountsAsHandledOnlyOnceItsHandlerReturned)
{
    // Tests wait for the handled list before they look at the score a handler changes.
    std::atomic<bool> release { false };
    // Declared after the flag, so the server is destroyed before the flag that its handler refers
    // to.
    HostServer server;
    server.setHandler ("NOX_Noxara", "retrieveScore", [&] (const HostServer::Invocation&)
    {
        while (! release)
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
        return HostServer::Reply::value (1);
    });
    ASSERT_TRUE (server.start());

    Client client (server.getPort());
    client.write ("{\"message\": \"connect\"}");
    client.read();
    client.write (invocation7);

    // The invocation is listed on arrival, while its handler still waits for the flag.
    ASSERT_TRUE (quill::test::pumpMessagesUntil ([&] { return server.getInvocations().size() == 1; }));
    EXPECT_TRUE (server.getHandledInvocations().empty());
    release = true;
    // The reply can't come before the handler has returned. The handled list is read right after
    // it without waiting, so the entry must be made before the reply is sent.
    EXPECT_EQ (client.read(), R"({"returnValue": {"msgId": 7, "methodRes": 1}})");
    ASSERT_EQ (server.getHandledInvocations().size(), 1u);
    EXPECT_EQ (server.getHandledInvocations()[0].method, "retrieveScore");
}

// What a long run received is kept only in part: the newest frames and invocations within
// the limits on their number and on the bytes they came in, the newest one always.
TEST (HostServer, KeepsABoundedHistoryOfTheNewest)
{
    // With a limit of 300 bytes two invocations fit (278) and three don't (417), so 5 and 6 stay.
    // With 10 bytes not even one fits, yet 6 is kept. The limits hold for each list separately,
    // since frames, invocations and handled invocations keep the same ids.
    struct Case { const char* name; int maxEntries; std::int64_t maxBytes; std::vector<int> keptIds; };
    // Six invocations of 139 bytes each (ids 1 to 6) after the 22-byte connect message.
    const Case cases[] = {
        { "by number", 3, 1 << 20, { 4, 5, 6 } },
        { "by bytes", 100, 300, { 5, 6 } },
        { "one bigger than the limit", 100, 10, { 6 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        HostServer server;
        server.setHistoryLimits (c.maxEntries, c.maxBytes);
        server.setDefaultHandler ([] (const HostServer::Invocation&) { return HostServer::Reply::value (1); });
        ASSERT_TRUE (server.start());
        Client client (server.getPort());
        client.write ("{\"message\": \"connect\"}");
        client.read();
        for (int id = 1; id <= 6; ++id)
        {
            client.write (R"({"message": "invokePlugin", "name": "Ombra", "method": "callMethod", "args": [)" + std::to_string (id)
                          + R"(, "NOX_Noxara", "retrieveScore", "padding padding padding"]})");
            // Waiting for each reply makes sure that the invocation has been handled before the
            // lists are compared.
            client.read();
        }

        // The count covers everything received, including what the history has dropped.
        EXPECT_EQ (server.getInvocationCount(), 6);
        std::vector<int> invoked, handled, framed;
        for (const auto& invocation : server.getInvocations())
            invoked.push_back ((int) invocation.msgId);
        for (const auto& invocation : server.getHandledInvocations())
            handled.push_back ((int) invocation.msgId);
        // The connect frame has no args and would show up as id 0; as the oldest entry it is
        // dropped in every case.
        for (const auto& frame : server.getFrames())
            framed.push_back ((int) juce::JSON::parse (frame.text)["args"][0]);
        EXPECT_EQ (invoked, c.keptIds);
        EXPECT_EQ (handled, c.keptIds);
        EXPECT_EQ (framed, c.keptIds);
    }
}
} // namespace host_server_test
} // namespace
