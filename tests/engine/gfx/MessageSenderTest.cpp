/*
 * Checks how a typed sender hands messages to listeners that come and go. A test subscribes
 * recorders, sends numbered notes and compares the shared log, whose entries join a recorder's
 * name and the note's value, so one comparison covers who was called, how often and in what order.
 * The listeners are passed as plain pointers and stay owned by the test, which destroys some of
 * them between sends or in the middle of one.
 */
#include "engine/gfx/MessageSender.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
namespace gfx_message_sender_test
{
namespace
{
struct Note
{
    int value = 0;
};

using Log = std::vector<std::string>;

// Writes "<name><value>" for every message and then runs its optional action.
class Recorder : public gfx::MessageListener<Note>
{
public:
    Recorder (std::string recorderName, Log& sharedLog) : name (std::move (recorderName)), log (sharedLog) {}
    ~Recorder() = default;

    void onMessage (const Note& note) override
    {
        log.push_back (name + std::to_string (note.value));
        if (action)
            action (note);
    }

    // Runs after the entry is logged, so whatever it causes appears in the log behind the
    // recorder's own line. Left empty, the recorder only logs.
    std::function<void (const Note&)> action;

private:
    std::string name;
    // Refers to the fixture's log, which outlives the recorders because they are locals of the
    // test body.
    Log& log;
};

class TypedMessagingTest : public ::testing::Test
{
protected:
    Log log;
    gfx::MessageSender<Note> sender;
};

TEST_F (TypedMessagingTest, DeliversInSubscriptionOrderWithDuplicatesAndSkipsNullEntries)
{
    sender.sendMessage ({ 0 }); // nobody listens yet
    EXPECT_TRUE (log.empty());

    Recorder a ("A", log), b ("B", log), c ("C", log);
    sender.addListener (&a);
    sender.addListener (nullptr);
    sender.addListener (&b);
    sender.addListener (&c);
    // The repeated listener gets an entry of its own, hence A1 at both ends of the log and a count
    // of five with the null entry.
    sender.addListener (&a);

    sender.sendMessage ({ 1 });

    EXPECT_EQ (log, (Log { "A1", "B1", "C1", "A1" }));
    EXPECT_EQ (sender.getNumEntries(), 5u);
}

TEST_F (TypedMessagingTest, DestroyedListenerIsSkippedAndItsEntryStays)
{
    auto a = std::make_unique<Recorder> ("A", log);
    Recorder b ("B", log);
    sender.addListener (a.get());
    sender.addListener (&b);

    a.reset();
    sender.sendMessage ({ 1 });
    sender.sendMessage ({ 2 });

    EXPECT_EQ (log, (Log { "B1", "B2" }));
    EXPECT_EQ (sender.getNumEntries(), 2u);
}

TEST_F (TypedMessagingTest, ListenersAddedDuringDeliveryGetOnlyTheNextMessage)
{
    Recorder a ("A", log), b ("B", log);
    std::vector<std::unique_ptr<Recorder>> added;
    a.action = [&] (const Note& note) {
        if (note.value != 1)
            return;
        // Enough new entries to make the list move in memory while it is being walked.
        for (int i = 0; i < 64; ++i)
        {
            // The vector outside the lambda owns the new recorders, so they are still alive for
            // the second send.
            added.push_back (std::make_unique<Recorder> ("N", log));
            sender.addListener (added.back().get());
        }
    };
    sender.addListener (&a);
    sender.addListener (&b);

    sender.sendMessage ({ 1 });
    EXPECT_EQ (log, (Log { "A1", "B1" }));

    log.clear();
    sender.sendMessage ({ 2 });
    // Two first listeners plus 64 added ones. The action returns early for the value 2, so the
    // list does not grow again.
    ASSERT_EQ (log.size(), 66u);
    EXPECT_EQ (log[0], "A2");
    EXPECT_EQ (log[1], "B2");
    EXPECT_EQ (log[65], "N2");
}

TEST_F (TypedMessagingTest, ListenerDestroyedByAnEarlierOneIsSkippedInTheSameDelivery)
{
    Recorder a ("A", log), c ("C", log);
    auto b = std::make_unique<Recorder> ("B", log);
    // By now the delivery has begun, so b goes away between the start of the walk and its own
    // turn.
    a.action = [&] (const Note&) { b.reset(); };
    sender.addListener (&a);
    sender.addListener (b.get());
    sender.addListener (&c);

    sender.sendMessage ({ 1 });

    EXPECT_EQ (log, (Log { "A1", "C1" }));
}

TEST_F (TypedMessagingTest, NestedSendRunsToItsEndBeforeTheOuterOneGoesOn)
{
    Recorder a ("A", log), b ("B", log);
    a.action = [&] (const Note& note) {
        // Without this condition the nested message would set off another send, and so on without
        // end.
        if (note.value == 1)
            sender.sendMessage ({ 2 });
    };
    sender.addListener (&a);
    sender.addListener (&b);

    sender.sendMessage ({ 1 });

    EXPECT_EQ (log, (Log { "A1", "A2", "B2", "B1" }));
}

TEST_F (TypedMessagingTest, SenderDestroyedFirstLeavesItsListenersWorking)
{
    Recorder a ("A", log);
    {
        gfx::MessageSender<Note> shortLived;
        shortLived.addListener (&a);
        shortLived.sendMessage ({ 1 });
    }
    sender.addListener (&a);
    sender.sendMessage ({ 2 });

    EXPECT_EQ (log, (Log { "A1", "A2" }));
}
} // namespace
} // namespace gfx_message_sender_test
} // namespace
