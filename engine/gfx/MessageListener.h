#pragma once

#include <juce_core/juce_core.h>

namespace gfx
{
// The receiving end of a typed observer link. Senders hold weak references to the listener,
// so a destroyed listener is skipped rather than called. There is no virtual destructor:
// nothing is deleted through this class.
template <typename T>
class MessageListener
{
public:
    virtual void onMessage (const T& message) = 0;

protected:
    MessageListener() = default;
    MessageListener (const MessageListener&) {}
    MessageListener& operator= (const MessageListener&) { return *this; }

    // Every weak reference to this listener reads as empty from here on.
    ~MessageListener() { masterReference.clear(); }

private:
    typename juce::WeakReference<MessageListener, juce::ReferenceCountedObject>::Master masterReference;
    friend class juce::WeakReference<MessageListener, juce::ReferenceCountedObject>;
};
} // namespace gfx
