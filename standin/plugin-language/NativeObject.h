#pragma once

#include "standin/plugin-language/ScriptObject.h"

#include <functional>
#include <map>

namespace standin
{
// A host object defined from C++: a type text, properties with getter and setter, and
// methods with their argument counts. The host application object and the simulated
// score's objects are built from it; further properties and methods can be added to an
// existing object at any time.
class NativeObject : public ScriptObject
{
public:
    using Getter = std::function<ScriptValue (CallContext&)>;
    using Setter = std::function<void (CallContext&, const ScriptValue&)>;
    using Method = std::function<ScriptValue (CallContext&, std::vector<ScriptValue>&)>;

    explicit NativeObject (const juce::String& typeName);

    juce::String getTypeName() const override { return typeName; }

    // A property without getter is write-only, one without setter read-only.
    void addProperty (const juce::String& name, Getter getter, Setter setter = {});

    // The interpreter's caller checks the argument count before `method` runs.
    void addMethod (const juce::String& name, int minArgs, int maxArgs, Method method);

    bool getProperty (CallContext& context, const juce::String& name, ScriptValue& result) override;
    bool setProperty (CallContext& context, const juce::String& name, const ScriptValue& value) override;
    bool hasMethod (const juce::String& name) const override;
    ScriptValue callMethod (CallContext& context, const juce::String& name, std::vector<ScriptValue>& args) override;

private:
    struct Property
    {
        Getter getter;
        Setter setter;
    };

    struct MethodEntry
    {
        int minArgs = 0;
        int maxArgs = 0;
        Method method;
    };

    juce::String typeName;
    std::map<juce::String, Property> properties;
    std::map<juce::String, MethodEntry> methods;
};
} // namespace standin
