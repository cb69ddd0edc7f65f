/*
 * Declares the interpreter for one run over the node tree of a method body. Statements go through
 * the execute functions, which report a Flow, and expressions through the evaluate functions,
 * which produce values. Each call's variables, current line and return value sit in a Frame,
 * reached through a stack of pointers. One stopKind covers the whole run, and native code asks
 * about it through the CallContext interface.
 */
#pragma once

#include "standin/plugin-language/CallContext.h"
#include "standin/plugin-language/CallOutcome.h"
#include "standin/plugin-language/Node.h"

#include <map>
#include <vector>

namespace standin
{
struct ScriptMethod;

// Runs one call into a plug-in: executes method bodies, resolves names, calls functions and
// methods, and stops the whole run at the first error, ExitPlugin or StopPlugin.
class Evaluator : public CallContext
{
public:
    explicit Evaluator (ScriptHost& host);

    CallOutcome run (PluginObject& plugin, const juce::String& method, std::vector<ScriptValue> args);

    void fail (const juce::String& message) override;
    // A quiet exit and a failure both count as stopped, so a caller that must tell them apart
    // cannot use this.
    bool isStopped() const override { return stopKind != StopKind::none; }
    void stopRun (bool quietly, const juce::String& message) override;
    ScriptHost& getHost() override { return host; }
    PluginObject& getCurrentPlugin() override;
    ScriptValue callPluginMethod (PluginObject& plugin, const juce::String& method, std::vector<ScriptValue> args) override;

private:
    enum class Flow { next, returned, stop };
    enum class StopKind { none, exited, stopped, failed };

    struct Frame
    {
        PluginObject* plugin = nullptr;
        const ScriptMethod* method = nullptr;
        std::map<juce::String, ScriptValue> locals;
        ScriptValue returnValue;
        int line = 0;
    };

    Flow execute (const Node& node);
    Flow executeBlock (const Node& block);
    Flow executeForTo (const Node& node);
    Flow executeForEach (const Node& node);
    Flow executeSwitch (const Node& node);
    void assign (const Node& target, const ScriptValue& value);
    bool countStep();

    ScriptValue evaluate (const Node& node);
    ScriptValue evaluateCall (const Node& node);
    ScriptValue evaluateMember (const Node& node);
    ScriptValue evaluateBinary (const Node& node);
    bool evaluateCondition (const Node& node, bool& result);
    bool indirectName (const Node& node, juce::String& name);
    bool objectFor (const Node& node, const ScriptValue& value, const juce::String& action, ScriptObject*& object);

    bool lookupName (const juce::String& name, ScriptValue& result);
    void assignName (const juce::String& name, const ScriptValue& value);

    // Needs at least one entry in frames, since back() on an empty vector is undefined.
    Frame& frame() { return *frames.back(); }

    ScriptHost& host;
    // The pointers do not own the frames, so a frame must stay alive for as long as it is listed
    // here.
    std::vector<Frame*> frames;
    StopKind stopKind = StopKind::none;
    ScriptError error;
    std::int64_t steps = 0;
};
} // namespace standin
