/*
 * Keeps playback state in a tree and delays host positions before they become the visible play
 * line. Status changes go through the tree, whose listener copies them to an atomic that isPlaying
 * reads. Host reports pass through setPlayLinePosWithDelay, which uses the trail only while
 * playing, and play empties that trail for each new run.
 */
#include "products/nox/model/Transport.h"

#include "products/nox/model/Meter.h"

#include <cmath>

namespace nox
{
const juce::Identifier Transport::TRANSPORT ("TRANSPORT");
const juce::Identifier Transport::playStatus ("playStatus");
const juce::Identifier Transport::playLinePoser ("playLinePoser");
const juce::Identifier Transport::playFromPoser ("playFromPoser");
const juce::Identifier Transport::currentPlayStartedFrom ("currentPlayStartedFrom");
const juce::Identifier Transport::playLineMeter ("playLineMeter");
const juce::Identifier Transport::timeMillis ("timeMillis");
const juce::Identifier Transport::playLineDelayMillis ("playLineDelayMillis");

// Mirrors playStatus for other threads. It follows the tree, so whoever writes the status
// (this class, or a writer going to the tree directly) keeps the mirror in step.
class Transport::Status : private juce::ValueTree::Listener
{
public:
    explicit Status (juce::ValueTree t)
        : tree (std::move (t))
    {
        // A tree without a status gives 0, which is neither playing nor stopped, so isPlaying
        // starts out false.
        value = static_cast<int> (tree[playStatus]);
        tree.addListener (this);
    }

    ~Status() override { tree.removeListener (this); }

    std::atomic<int> value { 0 };

private:
    void valueTreePropertyChanged (juce::ValueTree& changed, const juce::Identifier& property) override
    {
        // Listeners also hear of changes in child trees, so the tree is compared as well as the
        // property.
        if (changed == tree && property == playStatus)
            value = static_cast<int> (tree[playStatus]);
    }

    juce::ValueTree tree;
};

Transport::Transport()
    : Transport (Clock { [] { return juce::Time::getMillisecondCounter(); } })
{
}

Transport::Transport (Clock c)
    : tree (TRANSPORT),
      status (std::make_shared<Status> (tree)),
      clock (c ? std::move (c) : Clock { [] { return juce::Time::getMillisecondCounter(); } })
{
}

Transport::Transport (const Transport& other)
    : trail (other.trail), tree (other.tree), status (other.status), clock (other.clock)
{
}

Transport::~Transport()
{
    // Listeners are registered on this object's own tree handle, so they are removed from it here.
    // Copies that share the data keep theirs.
    if (tree.isValid())
        for (auto* listener : listeners)
            tree.removeListener (listener);
}

void Transport::addListener (juce::ValueTree::Listener* listener)
{
    if (listener == nullptr)
        return;

    tree.addListener (listener);
    listeners.add (listener);
}

bool Transport::isPlaying() const
{
    return status->value.load() == playing;
}

void Transport::play()
{
    tree.setProperty (playStatus, playing, nullptr);
    // Positions left from the previous run would otherwise count as old enough and be shown at the
    // start of this one.
    trail.entries.clear();
    setCurrentPlayStartedFrom (getPlayLinePoser());
}

void Transport::stop()
{
    tree.setProperty (playStatus, stopped, nullptr);
}

void Transport::setPlayLinePoser (const Poser& poser) { tree.setProperty (playLinePoser, poser.toString(), nullptr); }
Poser Transport::getPlayLinePoser() const { return Poser::fromString (tree[playLinePoser].toString()); }
void Transport::setPlayFromPoser (const Poser& poser) { tree.setProperty (playFromPoser, poser.toString(), nullptr); }
Poser Transport::getPlayFromPoser() const { return Poser::fromString (tree[playFromPoser].toString()); }
void Transport::setCurrentPlayStartedFrom (const Poser& poser) { tree.setProperty (currentPlayStartedFrom, poser.toString(), nullptr); }
Poser Transport::getCurrentPlayStartedFrom() const { return Poser::fromString (tree[currentPlayStartedFrom].toString()); }

void Transport::setPlayLinePosWithDelay (int barId, int pos)
{
    if (static_cast<int> (tree[playStatus]) != playing)
    {
        setPlayLinePoser ({ barId, pos });
        return;
    }

    const auto now = clock();
    // A negative delay would read as an enormous unsigned one and let the trail grow for ever.
    const auto delay = static_cast<juce::uint32> (juce::jmax (0, static_cast<int> (tree[playLineDelayMillis])));

    trail.entries.push_front ({ Poser (barId, pos), now });

    // With a delay of 1000 and reports at 0, 600 and 1200, the third call finds ages 0, 600 and
    // 1200 and shows the first report, keeping the other two. Until an entry is old enough the
    // play line stays put, and with a delay of 0 the new entry is shown at once.
    for (auto it = trail.entries.begin(); it != trail.entries.end(); ++it)
    {
        // Unsigned arithmetic, so the age stays right when the counter wraps.
        if (static_cast<juce::uint32> (now - it->millis) >= delay)
        {
            // Copied first, because the erase destroys the entry that the iterator points to.
            const auto shown = it->poser;
            trail.entries.erase (it, trail.entries.end());
            setPlayLinePoser (shown);
            return;
        }
    }
}

Transport::DisplayPoser Transport::getPlayLineDisplayPoser() const
{
    const auto poser = getPlayLinePoser();
    const auto beatTicks = Meter::fromString (tree[playLineMeter].toString()).getBeatTicks();

    // Guards the division and remainder below against a zero beat length.
    if (beatTicks <= 0)
        return { poser.getBarId(), 0, 0 };

    // With 256 ticks to the beat, position 600 is 2.34 beats in, which gives beat 3 and 88 ticks.
    const auto beat = static_cast<int> (std::floor (static_cast<float> (poser.getPos()) / static_cast<float> (beatTicks))) + 1;
    return { poser.getBarId(), beat, poser.getPos() % beatTicks };
}
} // namespace nox
