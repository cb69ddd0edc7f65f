#pragma once

#include "engine/gfx/MessageListener.h"

#include <vector>

namespace gfx
{
// The sending end of a typed observer link: a list of weak references to listeners, one per
// subscription, in subscription order. A send calls every live listener at once, on the
// calling thread. There is no unsubscription: a listener leaves by being destroyed, and its
// entry stays (skipped) until the sender goes.
template <typename T>
class MessageSender
{
public:
    using Listener = MessageListener<T>;

    // A null listener adds an entry that every delivery skips; a listener added twice is
    // called twice.
    void addListener (Listener* listener)
    {
        listeners.emplace_back (listener);
    }

    // Listeners may subscribe others, destroy others or send again from their handler:
    // the walk covers the entries that existed when it began, and holds each listener's
    // reference for the length of its call.
    void sendMessage (const T& message)
    {
        const auto count = listeners.size();
        for (std::size_t i = 0; i < count; ++i)
        {
            const auto held = listeners[i]; // a copy: the list may grow during the call
            if (auto* listener = held.get())
                listener->onMessage (message);
        }
    }

    std::size_t getNumEntries() const { return listeners.size(); }

private:
    std::vector<juce::WeakReference<Listener, juce::ReferenceCountedObject>> listeners;
};
} // namespace gfx
