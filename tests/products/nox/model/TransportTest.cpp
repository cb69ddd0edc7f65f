/*
 * Checks the transport's play line, play status and stored positions, and also the hit point list
 * and the sound set. Time comes from a counter the fixture owns, so no test has to wait. While
 * playing with a delay, each reported position goes into a trail and is shown only once it is old
 * enough; when stopped, or without a delay, it is shown at once. Copies of a handle share the tree
 * but have their own listeners.
 */
#include "products/nox/model/HitPointList.h"
#include "products/nox/model/SoundSet.h"
#include "products/nox/model/Transport.h"

#include <gtest/gtest.h>

#include <thread>

namespace nox
{
namespace
{
namespace transport_test
{
namespace
{
// Counts children added and removed as well as property changes, because filling or clearing a
// list alters children rather than properties.
struct CountingListener : juce::ValueTree::Listener
{
    int changes = 0;
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override { ++changes; }
    void valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&) override { ++changes; }
    void valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree&, int) override { ++changes; }
};

class TransportTest : public ::testing::Test
{
protected:
    // Declared before the transport so that it has a value before the clock function can be
    // called.
    juce::uint32 now = 0;
    Transport transport { [this] { return now; } };

    // Moves the clock before reporting, because the transport reads the time itself rather than
    // receiving it with the position.
    void report (juce::uint32 at, int bar, int pos)
    {
        now = at;
        transport.setPlayLinePosWithDelay (bar, pos);
    }

    // Lists the newest report first, as the trail itself does.
    std::vector<juce::uint32> trailTimes() const
    {
        std::vector<juce::uint32> times;

        for (const auto& entry : transport.getTrail().entries)
            times.push_back (entry.millis);

        return times;
    }
};

TEST_F (TransportTest, StoppedPositionsShowAtOnce)
{
    transport.tree.setProperty (Transport::playLineDelayMillis, 1000, nullptr);

    for (const auto pos : { 0, 256, 512 })
    {
        report (static_cast<juce::uint32> (pos), 1, pos);
        EXPECT_EQ (transport.getPlayLinePoser(), Poser (1, pos));
    }

    EXPECT_TRUE (transport.getTrail().entries.empty());

    // Having played once must not leave the delay switched on: after stop, the next report shows
    // at once again.
    transport.play();
    transport.stop();
    report (9000, 4, 4);
    EXPECT_EQ (transport.getPlayLinePoser(), Poser (4, 4));
}

TEST_F (TransportTest, PlayingPositionsFollowOneDelayLate)
{
    transport.tree.setProperty (Transport::playLineDelayMillis, 1000, nullptr);
    // Set before play, this position stays visible until the first report is old enough to replace
    // it.
    transport.setPlayLinePoser ({ 1, 0 });
    transport.play();

    // A report is due after 1000 ms. At 1100 the one from 0 is due, so position 10 is shown and
    // its entry dropped. At 1500 the one from 400 is 1100 ms old, giving 20. At 3000 all four
    // waiting entries are due: the newest, 60, wins and only the new report stays. Two reports at
    // 1500 are both kept.
    const struct
    {
        juce::uint32 at;
        int pos;
        Poser shown;
        std::vector<juce::uint32> trail;
    } steps[] = {
        { 0, 10, { 1, 0 }, { 0 } },
        { 400, 20, { 1, 0 }, { 400, 0 } },
        { 800, 30, { 1, 0 }, { 800, 400, 0 } },
        { 1100, 40, { 2, 10 }, { 1100, 800, 400 } },
        { 1500, 50, { 2, 20 }, { 1500, 1100, 800 } },
        { 1500, 60, { 2, 20 }, { 1500, 1500, 1100, 800 } },
        { 3000, 70, { 2, 60 }, { 3000 } },
    };

    for (const auto& s : steps)
    {
        SCOPED_TRACE (s.at);
        report (s.at, 2, s.pos);
        EXPECT_EQ (transport.getPlayLinePoser(), s.shown);
        EXPECT_EQ (trailTimes(), s.trail);
    }
}

TEST_F (TransportTest, TrailAgesSurviveTheCounterWrapping)
{
    transport.tree.setProperty (Transport::playLineDelayMillis, 1000, nullptr);
    transport.play();

    // This is 256 ms before the counter wraps, and 0x2e8 is 744 ms after it, which makes exactly
    // 1000: an age equal to the delay is already due. The second report is only 745 ms old by
    // then, so it stays. Ages have to be unsigned differences; comparing the raw times would fail
    // here.
    report (0xffffff00u, 3, 1);
    report (0xffffffffu, 3, 2);
    EXPECT_EQ (trailTimes().size(), 2u);

    report (0x000002e8u, 3, 3); // 1000 ms after the first report, across the wrap
    EXPECT_EQ (transport.getPlayLinePoser(), Poser (3, 1));
    EXPECT_EQ (trailTimes(), (std::vector<juce::uint32> { 0x000002e8u, 0xffffffffu }));
}

TEST_F (TransportTest, NoDelayShowsAtOnceAndNegativeDelayIsNoDelay)
{
    transport.play();
    report (5, 1, 100);
    EXPECT_EQ (transport.getPlayLinePoser(), Poser (1, 100));
    EXPECT_TRUE (transport.getTrail().entries.empty());

    // If reports were stored here, nothing would be waiting for them, so the trail has to stay
    // empty as it does with no delay.
    transport.tree.setProperty (Transport::playLineDelayMillis, -50, nullptr);
    report (6, 1, 200);
    EXPECT_EQ (transport.getPlayLinePoser(), Poser (1, 200));
    EXPECT_TRUE (transport.getTrail().entries.empty()) << "the trail must not grow without bound";
}

TEST_F (TransportTest, PlayEmptiesTheTrailAndRemembersTheStart)
{
    transport.tree.setProperty (Transport::playLineDelayMillis, 1000, nullptr);
    transport.setPlayLinePoser ({ 5, 100 });
    transport.play();
    report (0, 6, 0);
    report (100, 6, 10);
    transport.stop();
    EXPECT_EQ (trailTimes().size(), 2u) << "stop keeps the trail";

    // Moved while stopped, so play has a new start to remember, different from the 5,100 of the
    // first run.
    transport.setPlayLinePoser ({ 7, 0 });
    transport.play();
    EXPECT_TRUE (transport.getTrail().entries.empty());
    EXPECT_EQ (transport.getCurrentPlayStartedFrom(), Poser (7, 0));

    // By now the reports from 0 and 100 would both be old enough, so bar 6 would appear if play
    // had kept them.
    report (2000, 8, 0);
    EXPECT_EQ (transport.getPlayLinePoser(), Poser (7, 0)) << "positions from before play are never shown";
}

TEST_F (TransportTest, PlayStatusIsSharedAndReadableFromAnotherThread)
{
    EXPECT_FALSE (transport.isPlaying());
    EXPECT_EQ (static_cast<int> (transport.tree[Transport::playStatus]), 0);

    // Copied before play, so the copy can only know the new status by sharing it with the
    // original.
    const Transport copy (transport);
    transport.play();
    EXPECT_TRUE (copy.isPlaying());
    EXPECT_EQ (static_cast<int> (transport.tree[Transport::playStatus]), 1);

    bool seenFromThread = false;
    std::thread reader ([&] { seenFromThread = copy.isPlaying(); });
    // Joining first makes the thread's write to the flag visible here and avoids a data race on
    // it.
    reader.join();
    EXPECT_TRUE (seenFromThread);

    // Bypasses stop on purpose: isPlaying has to follow the tree whichever way the status is
    // written.
    transport.tree.setProperty (Transport::playStatus, Transport::stopped, nullptr);
    EXPECT_FALSE (copy.isPlaying()) << "a direct write to the tree reaches the mirror";
}

TEST_F (TransportTest, PosersRoundTripThroughTheirTexts)
{
    // No position has been stored yet, and that reads as a clear one.
    EXPECT_TRUE (transport.getPlayFromPoser().isClear());
    transport.setPlayFromPoser ({ 3, 64 });
    EXPECT_EQ (transport.tree[Transport::playFromPoser].toString(), "3,64");
    EXPECT_EQ (transport.getPlayFromPoser(), Poser (3, 64));
    transport.setCurrentPlayStartedFrom ({ 2, 1 });
    EXPECT_EQ (transport.getCurrentPlayStartedFrom(), Poser (2, 1));
}

TEST_F (TransportTest, DisplayPositionInBeats)
{
    // A beat is 1024 ticks divided by the meter's lower number, and beats count from 1. In 3/4,
    // 600 is two beats of 256 plus 88, so beat 3 and 88. In 6/8 a beat is 128, so 200 gives beat 2
    // and 72. A zero lower number or an empty meter gives beat 0 and no ticks, and must not divide
    // by zero.
    const struct
    {
        const char* poser;
        const char* meter;
        Transport::DisplayPoser shown;
    } cases[] = {
        { "5,600", "3/4", { 5, 3, 88 } },
        { "5,0", "3/4", { 5, 1, 0 } },
        { "2,200", "6/8", { 2, 2, 72 } },
        { "5,600", "3/0", { 5, 0, 0 } },
        { "5,600", "", { 5, 0, 0 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.poser) + " " + c.meter);
        transport.tree.setProperty (Transport::playLinePoser, c.poser, nullptr);
        transport.tree.setProperty (Transport::playLineMeter, c.meter, nullptr);
        EXPECT_EQ (transport.getPlayLineDisplayPoser(), c.shown);
    }
}

TEST_F (TransportTest, CopiesLeaveTheOriginalsListenersInPlace)
{
    CountingListener listener;
    transport.addListener (&listener);
    // A null listener has to be accepted and ignored.
    transport.addListener (nullptr);

    {
        // The inner scope destroys the copy before the next change, so its clean-up could only
        // have removed its own listener.
        Transport copy (transport);
        CountingListener own;
        copy.addListener (&own);
    }

    transport.setPlayLinePoser ({ 1, 1 });
    // Exactly one, since setting a position writes a single text property.
    EXPECT_EQ (listener.changes, 1);
}

TEST (HitPointListTest, AddClearAndListeners)
{
    HitPointList list { juce::ValueTree (HitPointList::HITPOINTLIST) };
    CountingListener listener;
    list.addListener (&listener);
    list.addListener (nullptr);

    for (const auto* label : { "Intro", "Verse" })
    {
        HitPoint hit { juce::ValueTree (HitPoint::HITPOINT) };
        hit.tree.setProperty (HitPoint::label, label, nullptr);
        list.addHitPoint (hit);
    }

    EXPECT_EQ (list.tree.getNumChildren(), 2);
    EXPECT_EQ (HitPoint (list.tree.getChild (1)).getLabel(), "Verse") << "kept in the order received";

    {
        HitPointList copy (list);
        CountingListener own;
        copy.addListener (&own);
    }

    // Adding the hit points has already raised the count, so only the growth from here on shows
    // that clearing was heard.
    const auto before = listener.changes;
    list.clear();
    EXPECT_EQ (list.tree.getNumChildren(), 0);
    EXPECT_GT (listener.changes, before) << "destroying a copy left the original's listener";
}

TEST (SoundSetTest, OnlyTheExactNameGetsTheDelay)
{
    // A different case, or extra text after the name, is no match: the stored name becomes
    // "default" and the delay 0. Only the first row gives a delay, the one by which a transport's
    // play line would lag.
    const struct
    {
        const char* hostName;
        const char* name;
        int delay;
    } cases[] = {
        { "NotePerformer", "NotePerformer", 1000 },
        { "noteperformer", "default", 0 },
        { "NotePerformer 4", "default", 0 },
        { "", "default", 0 },
        { "General MIDI", "default", 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.hostName);
        SoundSet set { juce::ValueTree (SoundSet::SOUNDSET) };
        set.loadFromName (c.hostName);
        EXPECT_EQ (set.tree[SoundSet::name].toString(), c.name);
        EXPECT_EQ (set.getPlayLineDelayMillis(), c.delay);
        EXPECT_EQ (set.isNotePerformer(), c.delay > 0);
    }
}
} // namespace
} // namespace transport_test
} // namespace
} // namespace nox
