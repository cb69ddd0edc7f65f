/*
 * Holds a plug-in's methods and two maps of its globals, the values declared from the file and the
 * current ones. The first map decides which names are globals and supplies what a reset copies
 * back, while reads and assignments use the second. Property access from scripts is limited to
 * these globals, and a false return tells the caller that the name is not one of them. Method
 * calls are handed to the context together with this object.
 */
#include "standin/plugin-language/PluginObject.h"

#include "standin/plugin-language/CallContext.h"
#include "standin/plugin-language/TreeNode.h"

namespace standin
{
PluginObject::PluginObject (const juce::String& n, const juce::File& f) : name (n), file (f) {}

void PluginObject::addMethod (std::unique_ptr<ScriptMethod> method)
{
    auto methodName = method->name;
    // A method added under a name already in use destroys the earlier one, which ends the life of
    // pointers findMethod gave out for it.
    methods[methodName] = std::move (method);
}

const ScriptMethod* PluginObject::findMethod (const juce::String& methodName) const
{
    auto found = methods.find (methodName);
    return found == methods.end() ? nullptr : found->second.get();
}

juce::StringArray PluginObject::getMethodNames() const
{
    juce::StringArray result;
    for (auto& entry : methods)
        result.add (entry.first);
    return result;
}

void PluginObject::declareGlobal (const juce::String& globalName, const ScriptValue& initialValue)
{
    // Both maps are filled so that the global can be read at once, without waiting for a reset.
    initialGlobals[globalName] = initialValue;
    globals[globalName] = initialValue;
}

bool PluginObject::isGlobal (const juce::String& globalName) const
{
    return initialGlobals.count (globalName) != 0;
}

ScriptValue PluginObject::getGlobal (const juce::String& globalName) const
{
    auto found = globals.find (globalName);
    return found == globals.end() ? ScriptValue() : found->second;
}

bool PluginObject::assignGlobal (const juce::String& globalName, const ScriptValue& value, juce::String& error)
{
    if (value.isObject())
    {
        error = "the global " + globalName + " of " + name + " is data of the plug-in file and cannot hold "
              + value.describe() + "; keep objects in Self._property:" + globalName;
        return false;
    }
    globals[globalName] = value;
    return true;
}

void PluginObject::resetGlobals()
{
    globals = initialGlobals;
}

bool PluginObject::getProperty (CallContext&, const juce::String& propertyName, ScriptValue& result)
{
    if (! isGlobal (propertyName))
        return false;
    result = getGlobal (propertyName);
    return true;
}

bool PluginObject::setProperty (CallContext& context, const juce::String& propertyName, const ScriptValue& value)
{
    if (! isGlobal (propertyName))
        return false;
    juce::String error;
    // A refused value still returns true: the name is a known global, and the failure is reported
    // through the context.
    if (! assignGlobal (propertyName, value, error))
        context.fail (error);
    return true;
}

bool PluginObject::hasMethod (const juce::String& methodName) const
{
    return findMethod (methodName) != nullptr;
}

ScriptValue PluginObject::callMethod (CallContext& context, const juce::String& methodName, std::vector<ScriptValue>& args)
{
    return context.callPluginMethod (*this, methodName, args);
}

void PluginObject::releaseContents()
{
    // Only the current values go. The declared values and the methods stay, so isGlobal still
    // answers true while getGlobal gives null.
    globals.clear();
    ScriptObject::releaseContents();
}
} // namespace standin
