#pragma once

#include <juce_core/juce_core.h>

namespace comm { class Comm; }

// One typed message of the outbox-file protocol: getType() + "|" + getDataString(), begun
// and committed with hooks on either side. Never deleted through a base pointer.
class Action
{
public:
    virtual juce::String getType() = 0;
    virtual void onBegin() {}
    virtual void onBeforeCommit() {}
    virtual void onAfterCommit() {}
    virtual void onRollBack() {}
    virtual juce::var buildWebSocketArg();
    virtual juce::String getDataString() = 0;
    virtual void __execute() {}
    virtual void postCommit() {}

    void begin();

    // Sends the message unless onBeforeCommit cancelled it or the host link refused it; in
    // either case the action stays open and onAfterCommit is not called. Returns whether it was sent.
    bool commit (comm::Comm& comm);

    juce::String toMessageString();

    bool isOpen() const { return open != 0; }

protected:
    Action() = default;
    ~Action() = default;

    int32_t open = 0;
    bool cancelled = false;
};
