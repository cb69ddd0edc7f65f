/*
 * Follows the page layout tool through its exchange with the host: a trigger sends an "init"
 * request, the answer fills the state, and only then does the window open with a layout script
 * made from the pages. The fake sender keeps each request with its callback, and the tests play
 * the host by calling that callback themselves. Dialogs are intercepted and their messages
 * collected, so failures and unreadable scripts can be checked as text. The tool writes no files
 * of its own, which the last test confirms.
 */
#include "engine/state/KitPaths.h"
#include "engine/product/ProductMgr.h"
#include "engine/product/ProductRegistry.h"
#include "engine/comm/web-socket/WebSocketAction.h"
#include "engine/platform/DialogService.h"
#include "products/bwy/Bellwyn.h"
#include "support/FakeActionSender.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace bwy
{
namespace
{
namespace bellwyn_test
{
// Each page becomes its last bar, the letter a and its number of systems. Page one starts at bar 1
// with 8 bars and 3 systems, giving 8a3; page two ends at 9 + 6 - 1 = 14 with 2 systems, giving
// 14a2.
constexpr const char* twoPages = R"({"pageCount": 2, "pageList": [
    {"index": 0, "firstBar": 1, "barCount": 8, "systemCount": 3}, {"index": 1, "firstBar": 9, "barCount": 6, "systemCount": 2}]})";

struct BellwynTest : ::testing::Test
{
    BellwynTest()
    {
        // The interceptor answers at once, so no dialog waits for a user. It captures this fixture
        // and is shared by the whole process, so the destructor has to remove it, after the tools
        // are shut down.
        platform::DialogService::setInterceptorForTesting ([this] (const platform::DialogService::Request& request) {
            alerts.add (request.message);
            return platform::DialogService::Answer::confirmed;
        });
    }

    ~BellwynTest() override
    {
        mgr.shutDownAllProducts();
        platform::DialogService::setInterceptorForTesting ({});
    }

    Bellwyn& tool() { return *static_cast<Bellwyn*> (mgr.getOrCreateProduct (Bellwyn::productCode)); }

    // Opens the tool from the host's menu and answers its "init" request with the reply.
    void openWith (const juce::var& reply)
    {
        tool().processHostMessageStr ("USER_TRIGGER", R"({"pageCount":"2"})");
        ASSERT_FALSE (sender.sent.empty());
        ASSERT_EQ (sender.sent.back().method, "init");
        // Calling the stored callback directly delivers the answer within this call, so the window
        // can be checked as soon as openWith returns.
        sender.sent.back().onResponse (reply);
    }

    quill::test::FakeActionSender sender;
    ProductRegistry registry;
    ProductMgr mgr { sender, registry };
    juce::StringArray alerts;
};
} // namespace bellwyn_test

using bellwyn_test::BellwynTest;
using bellwyn_test::twoPages;

TEST_F (BellwynTest, EveryOpeningAsksForThePagesAndOpensOnlyOnTheAnswer)
{
    tool().processHostMessageStr ("USER_TRIGGER", R"({"pageCount":"2"})");
    ASSERT_EQ (sender.sent.size(), 1u);
    EXPECT_EQ (sender.sent[0].internalName, "Bellwyn");
    EXPECT_EQ (sender.sent[0].method, "init");
    EXPECT_TRUE (sender.sent[0].arg.isVoid());
    EXPECT_FALSE (sender.sent[0].pressureLimited);
    EXPECT_TRUE (sender.sent[0].hasCallback);
    EXPECT_EQ (tool().getGadget(), nullptr) << "no answer, no window";

    sender.sent[0].onResponse (juce::JSON::parse (twoPages));
    ASSERT_NE (tool().getGadget(), nullptr);
    EXPECT_EQ (tool().getState()[BwyState::layoutScript].toString(), "8a3 - 14a2");
    EXPECT_EQ (tool().getGadget()->getEditor().getText(), "8a3 - 14a2");

    // An edit that was not applied is gone when the tool opens again.
    tool().getGadget()->getEditor().setText ("4a2 - 14a3");
    // Kept only as an address to compare with the new window; it must not be dereferenced after
    // the second opening.
    const auto* first = tool().getGadget();
    openWith (juce::JSON::parse (twoPages));
    EXPECT_EQ (sender.sent.size(), 2u);
    EXPECT_NE (tool().getGadget(), first) << "a new window replaces the old one";
    EXPECT_EQ (tool().getGadget()->getEditor().getText(), "8a3 - 14a2");
}

TEST_F (BellwynTest, AnswersWithoutPagesKeepTheStateAndStillOpenTheWindow)
{
    // The replies cover no pages, a page list without a count, JSON that is no object, and a count
    // far beyond the range of an int. None of them may fill the state or keep the window from
    // opening.
    for (const auto* reply : { R"({"pageCount": 0, "pageList": []})", R"({"pageList": [{"index": 0}]})", "false", "[1]", "\"text\"",
                               R"({"pageCount": 1e300, "pageList": []})" })
    {
        SCOPED_TRACE (reply);
        openWith (juce::JSON::parse (reply));
        ASSERT_NE (tool().getGadget(), nullptr);
        EXPECT_EQ (tool().getGadget()->getEditor().getText(), "") << "nothing known yet";
    }

    openWith (juce::JSON::parse (twoPages));
    // A void answer after a good one: the state keeps both pages, and the new window shows their
    // script again.
    openWith (juce::var());
    EXPECT_EQ (tool().getGadget()->getEditor().getText(), "8a3 - 14a2") << "the pages of the last report stay";
    EXPECT_EQ (BwyState (tool().getState()).getPageList().size(), 2);
}

TEST_F (BellwynTest, ApplyingSendsThePagesWithoutWaitingForAnAnswer)
{
    openWith (juce::JSON::parse (twoPages));
    tool().applyLayoutScript ("4a2 - 14a3");
    ASSERT_EQ (sender.sent.size(), 2u);
    EXPECT_EQ (sender.sent[1].method, "applyLayoutScript");
    EXPECT_FALSE (sender.sent[1].pressureLimited);
    EXPECT_TRUE (sender.sent[1].hasCallback) << "to hear of a failure";
    // Both sides are compared as JSON text because a var holding an object compares by identity,
    // not by content.
    EXPECT_EQ (juce::JSON::toString (sender.sent[1].arg, true),
               juce::JSON::toString (BwyActions::ApplyLayoutScript::layoutScriptToVar ("4a2 - 14a3"), true));
    EXPECT_TRUE (alerts.isEmpty());
}

// A request whose answer can no longer come: the window opens on the pages it had, and both
// requests say what happened.
TEST_F (BellwynTest, FailedRequestsAreShown)
{
    openWith (juce::JSON::parse (twoPages));
    tool().processHostMessageStr ("USER_TRIGGER", "");
    sender.sent.back().onResponse (WebSocketAction::failedReply());
    ASSERT_NE (tool().getGadget(), nullptr);
    EXPECT_EQ (tool().getGadget()->getEditor().getText(), "8a3 - 14a2");
    EXPECT_EQ (alerts, juce::StringArray { WebSocketAction::failedReplyMessage });

    alerts.clear();
    tool().applyLayoutScript ("4a2 - 14a3");
    sender.sent.back().onResponse (WebSocketAction::failedReply());
    EXPECT_EQ (alerts, juce::StringArray { WebSocketAction::failedReplyMessage });
    // The same callback is called again with an ordinary empty answer; the count stays at the one
    // alert from the failure before.
    sender.sent.back().onResponse (juce::var());
    EXPECT_EQ (alerts.size(), 1) << "an answer is no failure";
}

TEST_F (BellwynTest, AScriptThatCannotBeReadIsShownAndNothingIsSent)
{
    openWith (juce::JSON::parse (twoPages));
    // The scripts fail in different ways: a page without its system count, a page with two of
    // them, and a capital A as separator. The whole script is refused even where its first page
    // can be read.
    for (const auto* script : { "8a3 - 14", "8a3 - 14a2a1", "14A2" })
    {
        SCOPED_TRACE (script);
        alerts.clear();
        tool().applyLayoutScript (script);
        EXPECT_EQ (sender.sent.size(), 1u) << "only the first \"init\"";
        ASSERT_EQ (alerts.size(), 1);
        EXPECT_TRUE (alerts[0].startsWith ("Could not recognize syntax of page ")) << alerts[0];
    }
}

TEST_F (BellwynTest, ClosingTakesTheWindowAndWritesNothing)
{
    openWith (juce::JSON::parse (twoPages));
    tool().closeGadget();
    EXPECT_EQ (tool().getGadget(), nullptr);
    // Gives work that the closing left for a later message turn time to run, and the shutdown
    // after it covers storing on destruction, so the missing folders speak for both.
    quill::test::pumpMessagesFor (50);
    mgr.shutDownAllProducts();
    EXPECT_FALSE (KitPaths::getTempDirectory().getChildFile ("Bellwyn").exists());
    EXPECT_FALSE (KitPaths::getKitRoot().getChildFile ("Preferences/Bellwyn").exists());
}

} // namespace
} // namespace bwy
