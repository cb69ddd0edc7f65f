/*
 * Extracts a script's error text, treating a reply without a "success" property as no failure.
 */
#include "engine/comm/ScriptFailure.h"

namespace comm
{
juce::String scriptFailureText (const juce::var& reply)
{
    const auto* object = reply.getDynamicObject();
    if (object == nullptr || ! object->hasProperty ("success") || (bool) object->getProperty ("success"))
        return {};
    return object->getProperty ("error").toString();
}
} // namespace comm
