/*
 * Stores each sent request with its reply callback, and lets a test answer it later by its index
 * in the order sent. The list readers all walk the same requests vector, which only grows here, so
 * an index stays good as more requests arrive.
 */
#include "support/CapturingActionSender.h"

namespace quill::test
{
void CapturingActionSender::sendAction (WebSocketAction& action, bool pressureLimited)
{
    // Objects in a var are shared by reference, so without the clone a later change by the tool
    // would alter the record.
    const auto arg = action.getArg().clone();
    requests.push_back ({ action.getMethodName(), arg, juce::JSON::toString (arg, true, 15), pressureLimited,
                          action.getOnResponse(), purges });
}

bool CapturingActionSender::reply (size_t index, const juce::var& replyValue)
{
    if (index >= requests.size() || ! requests[index].onResponse)
        return false;

    // A copy: the callback may send again and so grow the list.
    const auto callback = requests[index].onResponse;
    callback (replyValue);
    return true;
}

bool CapturingActionSender::replyWithJson (size_t index, juce::StringRef json)
{
    // Text that does not parse becomes a void var, and the callback still receives it.
    return reply (index, juce::JSON::parse (juce::String (json)));
}

std::vector<CapturingActionSender::Request> CapturingActionSender::withMethod (juce::StringRef method) const
{
    // These are copies, so they stay valid when the tool sends more and the stored list
    // reallocates.
    std::vector<Request> found;
    for (const auto& request : requests)
        if (request.method == method)
            found.push_back (request);
    return found;
}

juce::StringArray CapturingActionSender::methods() const
{
    juce::StringArray names;
    for (const auto& request : requests)
        names.add (request.method);
    return names;
}

juce::StringArray CapturingActionSender::methodsWithDataStr() const
{
    juce::StringArray list;
    // An argument that is no object, or lacks the property, yields a void var and so an empty
    // string.
    for (const auto& request : requests)
        list.add (request.method + " " + request.arg["dataStr"].toString());
    return list;
}

juce::StringArray CapturingActionSender::transportActions() const
{
    juce::StringArray actions;
    for (const auto& request : withMethod ("transport"))
        actions.add (request.arg.getProperty ("transportAction", {}).toString());
    return actions;
}
} // namespace quill::test
