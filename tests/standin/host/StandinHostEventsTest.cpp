// What the stand-in tells its user: the message boxes and questions scripts show, where a
// script stopped, and what went back to the application; and a script that stops answers its
// request as a failed call, so the application is not left waiting for it.
#include "engine/state/AppState.h"
#include "engine/state/EngineInstall.h"
#include "engine/state/KitPaths.h"
#include "engine/comm/web-socket/WebSocketManager.h"
#include "standin/host/HostEventText.h"
#include "standin/host/StandinHost.h"
#include "standin/server/HostServer.h"
#include "support/StandinRoad.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <mutex>

namespace
{
namespace standin_host_events_test
{
// A plug-in of our own beside the engine script: one method talks to the user and returns,
// one stops with an error after a message box, one returns a long text.
constexpr const char* probePlugin = R"({
	Initialize "() {
}"
	Talk "(arg) {
Sibelius.MessageBox('Stems written' & Chr(10) & 'to the folder');
if (Sibelius.YesNoMessageBox('Replace the old ones?')) {
return 'replaced';
}
return 'kept';
}"
	Break "(arg) {
Sibelius.MessageBox('Exporting');
x = arg.missing.deeper;
return x;
}"
	Long "(arg) {
t = '';
for i = 0 to 300 {
t = t & 'ab';
}
return t;
}"
})";

struct StandinHostEventsTest : ::testing::Test
{
    StandinHostEventsTest()
    {
        const auto kitRoot = KitPaths::getKitRoot();
        kitRoot.createDirectory();
        engine::installEnginePlgFileBeside (kitRoot.getChildFile ("App/Noxara.app"));
        kitRoot.getChildFile ("Probe.plg").replaceWithText (probePlugin);
        host = std::make_unique<standin::StandinHost> (standin::StandinHost::Options { kitRoot });
        for (const auto& problem : host->loadPlugins())
            ADD_FAILURE() << problem.toString();
        host->setEventLog ([this] (const juce::String& line) {
            const std::scoped_lock guard (lock);
            events.add (line);
        });
    }

    ~StandinHostEventsTest() override
    {
        manager.reset();
        server.stop();
    }

    juce::StringArray getEvents()
    {
        const std::scoped_lock guard (lock);
        return events;
    }

    // Sends one request through the application's host link and waits for its callback.
    std::optional<juce::var> request (const juce::String& method)
    {
        if (manager == nullptr)
        {
            manager = std::make_unique<WebSocketManager> (AppState (juce::ValueTree (AppState::APP_STATE), "AppState.xml"));
            quill::test::connectToStandin (*manager, *host, server, alerts);
        }
        std::optional<juce::var> reply;
        manager->sendInvokePluginMsg ("Probe", method, juce::var(), [&reply] (juce::var value) { reply = value; }, std::nullopt,
                                      std::nullopt, false);
        quill::test::pumpMessagesUntil ([&] { return reply.has_value(); }, 10000);
        return reply;
    }

    standin::HostServer server;
    std::unique_ptr<WebSocketManager> manager;
    std::unique_ptr<standin::StandinHost> host;
    juce::StringArray alerts;
    std::mutex lock;
    juce::StringArray events;
};

// The user sees each box and question with its answer, and each reply in one line.
TEST_F (StandinHostEventsTest, MessageBoxesQuestionsAndRepliesAreLoggedOneALine)
{
    const auto reply = request ("Talk");
    ASSERT_TRUE (reply.has_value());
    EXPECT_EQ (reply->toString(), "replaced");

    const auto events = getEvents();
    ASSERT_EQ (events.size(), 3) << events.joinIntoString ("\n");
    EXPECT_EQ (events[0], "message box: \"Stems written\\nto the folder\"");
    EXPECT_EQ (events[1], "yes/no question: \"Replace the old ones?\" answered Yes");
    EXPECT_TRUE (events[2].startsWith ("reply ") && events[2].endsWith (" Probe.Talk: 10 bytes \"replaced\"")) << events[2];
}

// A script error answers the request at once, as a call that failed: the application's
// callback runs with no value, and the log shows the box, the error and the failed reply.
TEST_F (StandinHostEventsTest, AScriptErrorAnswersAsAFailedCall)
{
    const auto reply = request ("Break");
    ASSERT_TRUE (reply.has_value()) << "the application is left waiting";
    EXPECT_TRUE (reply->isVoid());
    ASSERT_EQ (host->getInvocationErrors().size(), 1);
    const auto error = host->getInvocationErrors()[0].toString();
    EXPECT_TRUE (error.startsWith ("Probe.Break, line ")) << error;

    const auto events = getEvents();
    ASSERT_EQ (events.size(), 3) << events.joinIntoString ("\n");
    EXPECT_EQ (events[0], "message box: \"Exporting\"");
    EXPECT_EQ (events[1], "script error: " + error);
    EXPECT_TRUE (events[2].startsWith ("reply ") && events[2].endsWith (" Probe.Break: failed (" + error + ")")) << events[2];

    // The reply on the wire carries the id, says it failed and gives no value.
    const auto sent = juce::JSON::parse (host->answer ({ 1, 7, "Probe", "Break", juce::var() }).rawText.value_or (""));
    EXPECT_EQ ((int) sent["returnValue"]["msgId"], 7);
    EXPECT_FALSE (sent["returnValue"].hasProperty ("methodRes"));
    EXPECT_EQ (sent["result"], juce::var (false));
    EXPECT_EQ (sent["error"].toString(), error);

    // The host still answers the next request.
    const auto next = request ("Talk");
    ASSERT_TRUE (next.has_value());
    EXPECT_EQ (next->toString(), "replaced");
}

// A long value is cut in the log with its size and length given; a short one is whole.
TEST_F (StandinHostEventsTest, LongRepliesAreCutWithTheirLength)
{
    const auto reply = request ("Long");
    ASSERT_TRUE (reply.has_value());
    ASSERT_EQ (reply->toString().length(), 600);
    const auto events = getEvents();
    ASSERT_EQ (events.size(), 1);
    EXPECT_TRUE (events[0].startsWith ("reply ") && events[0].contains (" Probe.Long: 602 bytes \"abab")) << events[0];
    EXPECT_TRUE (events[0].endsWith ("... (602 characters)")) << events[0];
    EXPECT_LT (events[0].length(), 250);
}

// Every event keeps to one line, and a cut text says how long it was.
TEST (HostEventTextTest, TextsKeepToOneLineAndSayHowLongTheyWere)
{
    struct Case { juce::String text; int limit; juce::String expected; };
    const Case cases[] = {
        { "short", 10, "short" },
        { "exactly10!", 10, "exactly10!" },
        { "eleven long", 10, "eleven lon... (11 characters)" },
        { "a\nb\r\nc\rd", 40, "a\\nb\\nc\\nd" },
        { "", 5, "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (standin::HostEventText::oneLine (c.text, c.limit), c.expected) << c.text;

    EXPECT_EQ (standin::HostEventText::frame (2, true, 1000, {}), "[2] close 1000");
    EXPECT_FALSE (standin::HostEventText::frame (1, false, 0, juce::String::repeatedString ("x\n", 1000)).containsAnyOf ("\r\n"));
}
} // namespace standin_host_events_test
} // namespace
