#pragma once

#include "standin/plugin-language/CallOutcome.h"
#include "standin/plugin-language/HostRecords.h"
#include "standin/plugin-language/ScriptHostSettings.h"
#include "standin/plugin-language/ScriptObject.h"
#include "standin/plugin-language/TextFileSandbox.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace standin
{
class CallContext;
class HostApplicationObject;
class PluginObject;

// The stand-in host's interpreter of the plug-in language: it loads plug-ins from .plg
// files, runs their methods and offers them the host application object `Sibelius`, the
// built-in functions and any further native objects a test or the score model adds.
// A script error stops the run and is returned; nothing is thrown. Not thread-safe: use one
// thread at a time.
class ScriptHost
{
public:
    using Function = std::function<ScriptValue (CallContext&, std::vector<ScriptValue>&)>;

    explicit ScriptHost (ScriptHostSettings settings = {});
    ~ScriptHost();

    ScriptHostSettings& getSettings() { return settings; }
    const TextFileSandbox& getSandbox() const { return sandbox; }
    HostRecords& getRecords() { return records; }
    HostApplicationObject& getApplication() { return *application; }

    // Loads every .plg file of the folder (not of its subfolders); each plug-in is named
    // after its file without extension and replaces a loaded one of that name. Then runs
    // each new plug-in's Initialize. Returns every problem found: unreadable files and
    // layout errors (that plug-in is not loaded), method syntax errors (the method fails
    // when called) and failed Initialize runs.
    juce::Array<ScriptError> loadPluginFolder (const juce::File& folder);

    // Loads one plug-in from its text, as if read from `file`.
    juce::Array<ScriptError> loadPlugin (const juce::String& name, const juce::String& text, const juce::File& file = {});

    std::shared_ptr<PluginObject> findPlugin (const juce::String& name) const;
    juce::StringArray getPluginNames() const;

    // Runs a method of a plug-in, as the host's remote interface does: arguments arrive as
    // texts, numbers, truth values, arrays (SparseArray) and objects (Dictionary); the
    // result goes back the same way, with other objects as null.
    CallOutcome call (const juce::String& plugin, const juce::String& method, const juce::Array<juce::var>& args = {});
    CallOutcome callWithValues (const juce::String& plugin, const juce::String& method, std::vector<ScriptValue> args);

    // A name every script can read, such as a constant or another host object.
    void setGlobal (const juce::String& name, const ScriptValue& value);
    bool getGlobal (const juce::String& name, ScriptValue& value) const;

    // A built-in function; the argument count is checked before `function` runs.
    void addFunction (const juce::String& name, int minArgs, int maxArgs, Function function);
    bool hasFunction (const juce::String& name) const;
    ScriptValue callFunction (CallContext& context, const juce::String& name, std::vector<ScriptValue>& args);

    // Makes an object that is released with the interpreter, even when scripts left
    // objects referring to each other.
    template <typename T, typename... Args>
    std::shared_ptr<T> create (Args&&... args)
    {
        auto object = std::make_shared<T> (std::forward<Args> (args)...);
        track (object);
        return object;
    }
    void track (const std::shared_ptr<ScriptObject>& object);

    ScriptValue fromVar (const juce::var& value);
    static juce::var toVar (const ScriptValue& value);

    // Nesting of runs; globals go back to their file values when an outermost run starts.
    int getRunDepth() const { return runDepth; }

private:
    struct FunctionEntry
    {
        int minArgs = 0;
        int maxArgs = 0;
        Function function;
    };

    bool loadOne (const juce::String& name, const juce::String& text, const juce::File& file,
                  juce::Array<ScriptError>& problems, std::shared_ptr<PluginObject>& loaded);
    void runInitialize (const std::shared_ptr<PluginObject>& plugin, juce::Array<ScriptError>& problems);

    ScriptHostSettings settings;
    TextFileSandbox sandbox;
    HostRecords records;
    std::shared_ptr<HostApplicationObject> application;
    std::map<juce::String, std::shared_ptr<PluginObject>> plugins;
    std::map<juce::String, ScriptValue> globals;
    std::map<juce::String, FunctionEntry> functions;
    std::vector<std::weak_ptr<ScriptObject>> tracked;
    int runDepth = 0;
};
} // namespace standin
