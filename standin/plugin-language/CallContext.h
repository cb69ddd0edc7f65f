#pragma once

#include "standin/plugin-language/ScriptValue.h"

#include <juce_core/juce_core.h>

#include <vector>

namespace standin
{
class PluginObject;
class ScriptHost;

// What a running script offers the objects and functions it calls: reporting an error
// (which stops the whole run, as the host's error dialog does), calling a plug-in method
// and the host's services. Implemented by the interpreter.
class CallContext
{
public:
    virtual ~CallContext() = default;

    // Stops the run with this message; the interpreter adds plug-in, method and line.
    virtual void fail (const juce::String& message) = 0;

    // True once the run stops: after an error, ExitPlugin or StopPlugin.
    virtual bool isStopped() const = 0;

    // Ends the whole run: quietly (ExitPlugin) or with a message, like an error (StopPlugin).
    virtual void stopRun (bool quietly, const juce::String& message) = 0;

    virtual ScriptHost& getHost() = 0;

    // The plug-in whose method is running (Self).
    virtual PluginObject& getCurrentPlugin() = 0;

    // Runs a method of a plug-in with these arguments; null after a failure.
    virtual ScriptValue callPluginMethod (PluginObject& plugin, const juce::String& method,
                                          std::vector<ScriptValue> args) = 0;

    // Argument helpers for built-in functions and host objects: each reports its own
    // failure, naming `what` (the function), and returns false then.
    bool checkArgumentCount (const juce::String& what, const std::vector<ScriptValue>& args, int minCount, int maxCount);
    bool getText (const juce::String& what, const ScriptValue& value, juce::String& result);
    bool getInteger (const juce::String& what, const ScriptValue& value, std::int64_t& result);
    bool getNumber (const juce::String& what, const ScriptValue& value, ScriptValue& result);
    bool getCondition (const juce::String& what, const ScriptValue& value, bool& result);
};
} // namespace standin
