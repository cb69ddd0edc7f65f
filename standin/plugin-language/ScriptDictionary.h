#pragma once

#include "standin/plugin-language/ScriptObject.h"

#include <map>

namespace standin
{
class PluginObject;

// The language's Dictionary: text keys in the order they were first set, read as `d.k` or
// `d['k']` (null when absent), and methods bound to plug-in methods with SetMethod. A bound
// method receives the dictionary as its first argument, which is how scripts build objects.
class ScriptDictionary : public ScriptObject
{
public:
    juce::String getTypeName() const override { return "Dictionary"; }

    ScriptValue get (const juce::String& key) const;
    void set (const juce::String& key, const ScriptValue& value);
    bool contains (const juce::String& key) const;
    const juce::StringArray& getKeys() const { return keys; }

    bool getProperty (CallContext& context, const juce::String& name, ScriptValue& result) override;
    bool setProperty (CallContext& context, const juce::String& name, const ScriptValue& value) override;
    bool hasMethod (const juce::String& name) const override;
    ScriptValue callMethod (CallContext& context, const juce::String& name, std::vector<ScriptValue>& args) override;

    bool supportsSubscript() const override { return true; }
    ScriptValue getElement (CallContext& context, const ScriptValue& index) override;
    void setElement (CallContext& context, const ScriptValue& index, const ScriptValue& value) override;

    // Values; with the type "Name" the keys, with "Pair" objects holding Name and Value.
    bool supportsIteration() const override { return true; }
    std::vector<ScriptValue> getIterationValues (CallContext& context, const juce::String& type) override;

    void releaseContents() override;

private:
    struct BoundMethod
    {
        std::shared_ptr<PluginObject> plugin;
        juce::String method;
    };

    ScriptValue callBuiltIn (CallContext& context, const juce::String& name, std::vector<ScriptValue>& args);

    juce::StringArray keys;
    std::map<juce::String, ScriptValue> values;
    std::map<juce::String, BoundMethod> boundMethods;
};
} // namespace standin
