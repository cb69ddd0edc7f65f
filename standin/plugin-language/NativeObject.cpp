/*
 * Keeps a host object's properties and methods in two maps keyed by name and serves script reads,
 * writes and calls from them. An unknown property gives false, so the caller can look elsewhere,
 * and an unknown method goes to the base class. A known property used in a way it does not support
 * fails the run but still counts as found.
 */
#include "standin/plugin-language/NativeObject.h"

#include "standin/plugin-language/CallContext.h"

namespace standin
{
NativeObject::NativeObject (const juce::String& type) : typeName (type) {}

void NativeObject::addProperty (const juce::String& name, Getter getter, Setter setter)
{
    // Replaces an earlier property of the same name, so the later registration wins; addMethod
    // does the same.
    properties[name] = Property { std::move (getter), std::move (setter) };
}

void NativeObject::addMethod (const juce::String& name, int minArgs, int maxArgs, Method method)
{
    methods[name] = MethodEntry { minArgs, maxArgs, std::move (method) };
}

bool NativeObject::getProperty (CallContext& context, const juce::String& name, ScriptValue& result)
{
    auto found = properties.find (name);
    if (found == properties.end())
        return false;

    // Calling an empty std::function would throw, so a missing getter must be caught first.
    if (! found->second.getter)
        context.fail ("the property " + name + " of a " + typeName + " object can only be written");
    else
        result = found->second.getter (context);
    return true;
}

bool NativeObject::setProperty (CallContext& context, const juce::String& name, const ScriptValue& value)
{
    auto found = properties.find (name);
    if (found == properties.end())
        return false;

    if (! found->second.setter)
        context.fail ("the property " + name + " of a " + typeName + " object can only be read");
    else
        found->second.setter (context, value);
    return true;
}

bool NativeObject::hasMethod (const juce::String& name) const
{
    return methods.count (name) != 0;
}

ScriptValue NativeObject::callMethod (CallContext& context, const juce::String& name, std::vector<ScriptValue>& args)
{
    auto found = methods.find (name);
    if (found == methods.end())
        return ScriptObject::callMethod (context, name, args);

    // Checked before the method runs, so a method may index args below its minimum count without
    // testing the size.
    if (! context.checkArgumentCount (typeName + "." + name, args, found->second.minArgs, found->second.maxArgs))
        return {};
    return found->second.method (context, args);
}
} // namespace standin
