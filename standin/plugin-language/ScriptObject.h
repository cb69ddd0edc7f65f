#pragma once

#include "standin/plugin-language/ScriptValue.h"

#include <juce_core/juce_core.h>

#include <map>
#include <memory>
#include <vector>

namespace standin
{
class CallContext;

// Base of every object a script can hold: containers, plug-ins and the host's objects.
// Each kind answers only what it knows; anything else is reported by the interpreter as an
// error naming the object's type, the way the host stops a plug-in on an unknown field.
class ScriptObject : public std::enable_shared_from_this<ScriptObject>
{
public:
    virtual ~ScriptObject() = default;

    // The object's type text (what `Type` gives and what a typed `for each` matches).
    virtual juce::String getTypeName() const = 0;

    // False once the object no longer exists in the host (a closed score, a deleted note).
    virtual bool isValid() const { return true; }

    // Reads a property. False when the object has no such property (user properties are
    // looked up by the interpreter afterwards). Errors inside go through the context.
    virtual bool getProperty (CallContext& context, const juce::String& name, ScriptValue& result);

    // Writes a property. False when the object has no such writable property.
    virtual bool setProperty (CallContext& context, const juce::String& name, const ScriptValue& value);

    virtual bool hasMethod (const juce::String& name) const;

    // Runs a method the object has (hasMethod was true). The interpreter has not checked
    // the number of arguments: the object does.
    virtual ScriptValue callMethod (CallContext& context, const juce::String& name, std::vector<ScriptValue>& args);

    // `x[i]` and `x[i] = v`. Objects without subscripts report an error.
    virtual bool supportsSubscript() const { return false; }
    virtual ScriptValue getElement (CallContext& context, const ScriptValue& index);
    virtual void setElement (CallContext& context, const ScriptValue& index, const ScriptValue& value);

    // `for each [Type] x in object`: the values visited, taken before the loop body runs.
    // An empty type visits all; otherwise only objects of that type text.
    virtual bool supportsIteration() const { return false; }
    virtual std::vector<ScriptValue> getIterationValues (CallContext& context, const juce::String& type);
    // Called once after every loop that getIterationValues started, however it ended.
    virtual void endIteration() {}

    // Whether `object._property:name = v` may add a property to this object.
    virtual bool acceptsUserProperties() const { return true; }

    bool getUserProperty (const juce::String& name, ScriptValue& result) const;
    void setUserProperty (const juce::String& name, const ScriptValue& value);
    bool hasUserProperty (const juce::String& name) const;

    // Drops every value the object holds, so that objects that refer to each other can be
    // freed when the interpreter goes away.
    virtual void releaseContents();

private:
    std::map<juce::String, ScriptValue> userProperties;
};
} // namespace standin
