/*
 * Carries an action from begin() through its hooks to Comm, and builds its data as a text line or
 * as an object for the socket.
 */
#include "engine/comm/Action.h"

#include "engine/comm/Comm.h"

juce::var Action::buildWebSocketArg()
{
    auto* object = new juce::DynamicObject();
    object->setProperty ("dataStr", getDataString());
    return juce::var (object);
}

void Action::begin()
{
    open = 1;
    cancelled = false;
    onBegin();
}

bool Action::commit (comm::Comm& comm)
{
    onBeforeCommit();
    if (cancelled)
        return false;

    if (! comm.sendMessage (toMessageString()))
        return false;

    // Closed before the hook runs, so onAfterCommit sees isOpen() as false.
    open = 0;
    onAfterCommit();
    return true;
}

juce::String Action::toMessageString()
{
    return getType() + "|" + getDataString();
}
