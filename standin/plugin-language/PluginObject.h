#pragma once

#include "standin/plugin-language/ScriptMethod.h"
#include "standin/plugin-language/ScriptObject.h"

#include <map>

namespace standin
{
// A loaded plug-in, known by its file name without extension: its methods, its declared
// globals (data entries of the file) and, as for any object, its user properties, which
// keep their values from one call to the next while the plug-in stays loaded.
class PluginObject : public ScriptObject
{
public:
    PluginObject (const juce::String& name, const juce::File& file);

    juce::String getTypeName() const override { return "Plugin"; }
    const juce::String& getName() const { return name; }
    const juce::File& getFile() const { return file; }

    void addMethod (std::unique_ptr<ScriptMethod> method);
    const ScriptMethod* findMethod (const juce::String& methodName) const;
    juce::StringArray getMethodNames() const;

    // A global with its value from the file: text, or a TreeNode for nested entries.
    void declareGlobal (const juce::String& globalName, const ScriptValue& initialValue);
    bool isGlobal (const juce::String& globalName) const;
    ScriptValue getGlobal (const juce::String& globalName) const;
    // Globals are data of the plug-in file and hold text, numbers and truth values only;
    // objects belong in user properties. False, with a message, for an object.
    bool assignGlobal (const juce::String& globalName, const ScriptValue& value, juce::String& error);
    // Back to the values of the file, as at the start of every run.
    void resetGlobals();

    bool getProperty (CallContext& context, const juce::String& propertyName, ScriptValue& result) override;
    bool setProperty (CallContext& context, const juce::String& propertyName, const ScriptValue& value) override;
    bool hasMethod (const juce::String& methodName) const override;
    ScriptValue callMethod (CallContext& context, const juce::String& methodName, std::vector<ScriptValue>& args) override;

    void releaseContents() override;

private:
    juce::String name;
    juce::File file;
    std::map<juce::String, std::unique_ptr<ScriptMethod>> methods;
    std::map<juce::String, ScriptValue> initialGlobals;
    std::map<juce::String, ScriptValue> globals;
};
} // namespace standin
