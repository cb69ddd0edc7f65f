#pragma once

#include "products/nox/model/Poser.h"

#include <juce_data_structures/juce_data_structures.h>

#include <atomic>
#include <deque>
#include <functional>
#include <memory>

namespace nox
{
// The main tool's view of the host's playback: whether it plays, where the play line is shown,
// where playback starts, and the trail that holds host-reported positions back by the sound
// set's delay. It owns a TRANSPORT tree of its own, outside the score. Copies share the tree
// and the play status, copy the trail, and start without listeners.
//
// The play status can be read from any thread (isPlaying), without touching the tree.
class Transport
{
public:
    static const juce::Identifier TRANSPORT;
    static const juce::Identifier playStatus;
    static const juce::Identifier playLinePoser;
    static const juce::Identifier playFromPoser;
    static const juce::Identifier currentPlayStartedFrom;
    static const juce::Identifier playLineMeter;
    static const juce::Identifier timeMillis;
    static const juce::Identifier playLineDelayMillis;

    static constexpr int playing = 1;
    static constexpr int stopped = 2;

    // A wrapping millisecond counter.
    using Clock = std::function<juce::uint32()>;

    // Positions the host reported while playing, newest first, each with the counter value at
    // which it arrived.
    class PlayLinePosTrail
    {
    public:
        struct Entry
        {
            Poser poser;
            juce::uint32 millis = 0;
        };

        std::deque<Entry> entries;
    };

    // The play line as bar, beat (from 1) and ticks into the beat.
    struct DisplayPoser
    {
        int barId = 0;
        int beat = 0;
        int ticks = 0;

        bool operator== (const DisplayPoser&) const = default;
    };

    // The clock defaults to the framework's millisecond counter.
    Transport();
    explicit Transport (Clock clock);
    Transport (const Transport& other);
    Transport& operator= (const Transport&) = delete;
    ~Transport();

    // A null listener is ignored.
    void addListener (juce::ValueTree::Listener* listener);

    // Safe from any thread.
    bool isPlaying() const;
    // Starts playing: the trail is emptied and playback is marked as started at the play line.
    void play();
    // Stops; the trail stays.
    void stop();

    void setPlayLinePoser (const Poser& poser);
    Poser getPlayLinePoser() const;
    void setPlayFromPoser (const Poser& poser);
    Poser getPlayFromPoser() const;
    void setCurrentPlayStartedFrom (const Poser& poser);
    Poser getCurrentPlayStartedFrom() const;

    // A position reported by the host. While stopped it is shown at once; while playing it
    // joins the trail, and the newest entry that is at least the delay old is shown (it and
    // every older entry leave the trail).
    void setPlayLinePosWithDelay (int barId, int pos);

    DisplayPoser getPlayLineDisplayPoser() const;

    const PlayLinePosTrail& getTrail() const { return trail; }

private:
    class Status;

    PlayLinePosTrail trail;

public:
    juce::ValueTree tree;

private:
    juce::Array<juce::ValueTree::Listener*> listeners;
    std::shared_ptr<Status> status;
    Clock clock;
};
} // namespace nox
