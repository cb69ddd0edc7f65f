/*
 * Supplies the fallback behaviour of script objects, plus the one store they share, the map of
 * user properties. The property and method queries answer false quietly, so the caller can look
 * elsewhere or word its own error. Calls, subscripts and iteration instead fail through the
 * context and hand back an empty result.
 */
#include "standin/plugin-language/ScriptObject.h"

#include "standin/plugin-language/CallContext.h"

namespace standin
{
bool ScriptObject::getProperty (CallContext&, const juce::String&, ScriptValue&)
{
    return false;
}

bool ScriptObject::setProperty (CallContext&, const juce::String&, const ScriptValue&)
{
    return false;
}

bool ScriptObject::hasMethod (const juce::String&) const
{
    return false;
}

// Subclasses pass names they don't handle to this version, so an unknown method gets one wording
// everywhere.
ScriptValue ScriptObject::callMethod (CallContext& context, const juce::String& name, std::vector<ScriptValue>&)
{
    context.fail ("a " + getTypeName() + " object has no method " + name);
    return {};
}

ScriptValue ScriptObject::getElement (CallContext& context, const ScriptValue&)
{
    context.fail ("a " + getTypeName() + " object cannot be subscripted");
    return {};
}

void ScriptObject::setElement (CallContext& context, const ScriptValue&, const ScriptValue&)
{
    context.fail ("a " + getTypeName() + " object cannot be subscripted");
}

std::vector<ScriptValue> ScriptObject::getIterationValues (CallContext& context, const juce::String&)
{
    context.fail ("for each cannot walk a " + getTypeName() + " object");
    return {};
}

// Leaves the result untouched when the name is absent.
bool ScriptObject::getUserProperty (const juce::String& name, ScriptValue& result) const
{
    auto found = userProperties.find (name);
    if (found == userProperties.end())
        return false;
    result = found->second;
    return true;
}

// Replaces an earlier value of the same name. acceptsUserProperties isn't consulted here, so the
// caller has to ask first.
void ScriptObject::setUserProperty (const juce::String& name, const ScriptValue& value)
{
    userProperties[name] = value;
}

bool ScriptObject::hasUserProperty (const juce::String& name) const
{
    return userProperties.count (name) != 0;
}

void ScriptObject::releaseContents()
{
    userProperties.clear();
}
} // namespace standin
