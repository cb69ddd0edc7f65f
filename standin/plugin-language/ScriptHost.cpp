/*
 * Loads plug-ins, runs their methods and keeps what scripts can reach by name. Loading leads from
 * file bytes through decoding, layout reading and method parsing to a PluginObject in the plug-in
 * map, and then to its Initialize. Runs started here, Initialize included, pass through
 * callWithValues, which resets globals at the outermost level and uses a new Evaluator for each
 * run. Values cross between scripts and juce::var in fromVar and toVar. Objects made with create
 * are tracked weakly, so that the destructor can empty those still alive.
 */
#include "standin/plugin-language/ScriptHost.h"

#include "standin/plugin-language/BuiltinFunctions.h"
#include "standin/plugin-language/Evaluator.h"
#include "standin/plugin-language/HostApplicationObject.h"
#include "standin/plugin-language/Operators.h"
#include "standin/plugin-language/Parser.h"
#include "standin/plugin-language/PlgFileReader.h"
#include "standin/plugin-language/PluginObject.h"
#include "standin/plugin-language/ScriptDictionary.h"
#include "standin/plugin-language/ScriptSparseArray.h"
#include "standin/plugin-language/TreeNode.h"

namespace standin
{
namespace
{
// The entry itself becomes the root node, with its own label and data, and its children follow in
// file order.
std::shared_ptr<TreeNode> treeFromEntry (const PlgEntry& entry)
{
    auto node = std::make_shared<TreeNode> (entry.label, entry.data);
    for (auto& child : entry.children)
        node->addChild (treeFromEntry (child));
    return node;
}

juce::var toVarAtDepth (const ScriptValue& value, int depth)
{
    // Script objects can contain themselves, which would otherwise recurse without end. The
    // outermost value has depth 0, so levels 0 to 100 are converted and anything deeper becomes
    // null.
    if (depth > 100)
        return {};

    switch (value.getKind())
    {
        case ScriptValue::Kind::null:    return {};
        // The cast selects the 64-bit constructor of juce::var whatever integer type getInteger
        // returns.
        case ScriptValue::Kind::integer: return juce::var ((juce::int64) value.getInteger());
        case ScriptValue::Kind::real:    return juce::var (value.getReal());
        case ScriptValue::Kind::text:    return juce::var (value.getText());
        case ScriptValue::Kind::boolean: return juce::var (value.getBoolean());
        case ScriptValue::Kind::object:  break;
    }

    auto* object = value.getObject().get();
    if (auto* dictionary = dynamic_cast<ScriptDictionary*> (object))
    {
        auto result = new juce::DynamicObject();
        for (auto& key : dictionary->getKeys())
            result->setProperty (key, toVarAtDepth (dictionary->get (key), depth + 1));
        // The var takes a counted reference to the new object, which is what frees it later.
        return juce::var (result);
    }
    if (auto* array = dynamic_cast<ScriptSparseArray*> (object))
    {
        juce::Array<juce::var> result;
        for (auto& element : array->getAll())
            result.add (toVarAtDepth (element, depth + 1));
        return juce::var (result);
    }
    // Plug-ins, text arrays and host objects have no form outside the host.
    return {};
}
} // namespace

// The sandbox is built from the settings member because the parameter has already been moved from.
// Members are initialised in declaration order, so settings must stay declared before sandbox.
// Without a sandbox folder, the user folder serves as one.
ScriptHost::ScriptHost (ScriptHostSettings s)
    : settings (std::move (s)),
      sandbox (settings.sandbox != juce::File() ? settings.sandbox : settings.userFolder)
{
    application = std::make_shared<HostApplicationObject> (*this);
    globals["Sibelius"] = ScriptValue::object (application);
    BuiltinFunctions::addTo (*this);
}

ScriptHost::~ScriptHost()
{
    // Break the cycles scripts may have built (an engine object that refers to its
    // communication object, which refers back).
    for (auto& weak : tracked)
        if (auto object = weak.lock())
            object->releaseContents();
    // Plug-ins are made without create and so are not in the tracked list; they need their own
    // release.
    for (auto& entry : plugins)
        entry.second->releaseContents();
    application->releaseContents();
    globals.clear();
}

void ScriptHost::track (const std::shared_ptr<ScriptObject>& object)
{
    // Expired entries are swept out only now and then, as each sweep walks the whole list. The
    // first sweep comes at 2000 entries, since 1000 is not above the limit. If 1500 survive it,
    // the next comes when the list is back at 2000.
    if (tracked.size() > 1000 && tracked.size() % 1000 == 0)
        tracked.erase (std::remove_if (tracked.begin(), tracked.end(), [] (auto& w) { return w.expired(); }), tracked.end());
    tracked.push_back (object);
}

void ScriptHost::setGlobal (const juce::String& name, const ScriptValue& value)
{
    globals[name] = value;
}

bool ScriptHost::getGlobal (const juce::String& name, ScriptValue& value) const
{
    auto found = globals.find (name);
    if (found == globals.end())
        return false;
    // The output is written only on success, so a caller's value is unchanged when the name is
    // unknown.
    value = found->second;
    return true;
}

void ScriptHost::addFunction (const juce::String& name, int minArgs, int maxArgs, Function function)
{
    // Adding a name again replaces the earlier function, built-in ones included.
    functions[name] = FunctionEntry { minArgs, maxArgs, std::move (function) };
}

bool ScriptHost::hasFunction (const juce::String& name) const
{
    return functions.count (name) != 0;
}

ScriptValue ScriptHost::callFunction (CallContext& context, const juce::String& name, std::vector<ScriptValue>& args)
{
    auto found = functions.find (name);
    if (found == functions.end())
    {
        context.fail ("unknown function " + name);
        return {};
    }
    // The functions rely on this check: they may index their first minArgs arguments without
    // testing the size.
    if (! context.checkArgumentCount (name, args, found->second.minArgs, found->second.maxArgs))
        return {};
    return found->second.function (context, args);
}

std::shared_ptr<PluginObject> ScriptHost::findPlugin (const juce::String& name) const
{
    auto found = plugins.find (name);
    return found == plugins.end() ? nullptr : found->second;
}

juce::StringArray ScriptHost::getPluginNames() const
{
    juce::StringArray names;
    for (auto& entry : plugins)
        names.add (entry.first);
    return names;
}

juce::Array<ScriptError> ScriptHost::loadPluginFolder (const juce::File& folder)
{
    juce::Array<ScriptError> problems;
    if (! folder.isDirectory())
    {
        problems.add ({ {}, {}, 0, "the plug-in folder " + folder.getFullPathName() + " does not exist" });
        return problems;
    }

    // Sorting fixes the order in which plug-ins are loaded, problems are listed and Initialize
    // methods run, whatever order the file system returns.
    auto files = folder.findChildFiles (juce::File::findFiles, false, "*.plg");
    files.sort();
    std::vector<std::shared_ptr<PluginObject>> loaded;
    for (auto& file : files)
    {
        auto name = file.getFileNameWithoutExtension();
        juce::MemoryBlock bytes;
        juce::String text, problem;
        if (! file.loadFileAsData (bytes) || ! PlgFileReader::decode (bytes, text, problem))
        {
            // The message is empty when reading the bytes failed, as decode did not run then. A
            // bad file is reported and skipped, and the others still load.
            problems.add ({ name, {}, 0, problem.isNotEmpty() ? problem : "the file cannot be read" });
            continue;
        }
        std::shared_ptr<PluginObject> plugin;
        if (loadOne (name, text, file, problems, plugin))
            loaded.push_back (plugin);
    }

    // Every plug-in is loaded before any Initialize runs, so Initialize may call the others.
    for (auto& plugin : loaded)
        runInitialize (plugin, problems);
    return problems;
}

juce::Array<ScriptError> ScriptHost::loadPlugin (const juce::String& name, const juce::String& text, const juce::File& file)
{
    juce::Array<ScriptError> problems;
    std::shared_ptr<PluginObject> plugin;
    if (loadOne (name, text, file, problems, plugin))
        runInitialize (plugin, problems);
    return problems;
}

bool ScriptHost::loadOne (const juce::String& name, const juce::String& text, const juce::File& file,
                          juce::Array<ScriptError>& problems, std::shared_ptr<PluginObject>& loaded)
{
    std::vector<PlgEntry> entries;
    juce::String problem;
    int problemLine = 0;
    // This is the only failure that rejects the whole plug-in. It returns before the plug-in map
    // is touched, so a plug-in already loaded under this name stays in use. Problems found further
    // down are reported while loading goes on.
    if (! PlgFileReader::read (text, entries, problem, problemLine))
    {
        problems.add ({ name, {}, problemLine, problem });
        return false;
    }

    auto plugin = std::make_shared<PluginObject> (name, file);
    juce::StringArray seen;
    for (auto& entry : entries)
    {
        // The first entry with a label wins, whether it is a method or a global, so one label
        // never becomes both.
        if (seen.contains (entry.label))
        {
            problems.add ({ name, entry.label, entry.line, "the entry " + entry.label + " is defined twice" });
            continue;
        }
        seen.add (entry.label);

        // With the data "(x) { return x; }" an entry becomes a method, and with "Hello" a text
        // global. Nested entries rule out a method.
        if (entry.hasData && entry.children.empty() && PlgFileReader::isMethodText (entry.data))
        {
            auto method = std::make_unique<ScriptMethod>();
            method->name = entry.label;
            method->line = entry.dataLine;
            // The starting line is passed along so that lines are counted from the plug-in file,
            // not from the method's own text.
            Parser::parseMethod (entry.data, entry.dataLine, *method);
            if (method->syntaxError.isNotEmpty())
                problems.add ({ name, entry.label, method->errorLine, "syntax error: " + method->syntaxError });
            // The clash is only reported; the method is added all the same.
            if (hasFunction (entry.label))
                problems.add ({ name, entry.label, entry.line, "the method " + entry.label + " has the name of a built-in function" });
            plugin->addMethod (std::move (method));
        }
        else if (entry.hasData && entry.data.trimStart().startsWithChar ('('))
        {
            // A lone double quote inside a method ends its text early; what follows is then
            // read as further entries, so the file may still parse.
            problems.add ({ name, entry.label, entry.dataLine,
                            "the method text of " + entry.label + " is cut short (a double quote inside it?)" });
            plugin->declareGlobal (entry.label, ScriptValue::text (entry.data));
        }
        else if (! entry.children.empty())
            plugin->declareGlobal (entry.label, ScriptValue::object (treeFromEntry (entry)));
        else
            plugin->declareGlobal (entry.label, ScriptValue::text (entry.data));
    }

    // Other objects, such as a dictionary with a bound method, may still hold the old plug-in.
    // Emptying it lets go of what its globals refer to even if the object itself lives on.
    if (auto old = findPlugin (name))
        old->releaseContents();
    plugins[name] = plugin;
    loaded = plugin;
    return true;
}

void ScriptHost::runInitialize (const std::shared_ptr<PluginObject>& plugin, juce::Array<ScriptError>& problems)
{
    // Initialize is optional, and calling it without this test would report a problem for plug-ins
    // that lack it.
    if (! plugin->hasMethod ("Initialize"))
        return;
    auto outcome = callWithValues (plugin->getName(), "Initialize", {});
    if (outcome.status == CallOutcome::Status::failed || outcome.status == CallOutcome::Status::stopped)
        problems.add (outcome.error);
}

CallOutcome ScriptHost::call (const juce::String& plugin, const juce::String& method, const juce::Array<juce::var>& args)
{
    std::vector<ScriptValue> values;
    for (auto& arg : args)
        values.push_back (fromVar (arg));
    return callWithValues (plugin, method, std::move (values));
}

CallOutcome ScriptHost::callWithValues (const juce::String& pluginName, const juce::String& method, std::vector<ScriptValue> args)
{
    // Holding this pointer keeps the plug-in alive until the run ends, even if the map entry is
    // replaced during it.
    auto plugin = findPlugin (pluginName);
    if (plugin == nullptr)
    {
        CallOutcome outcome;
        outcome.error = { pluginName, method, 0, "there is no plug-in named " + pluginName };
        return outcome;
    }

    // All plug-ins are reset, since a run may call from one into another. A nested call finds a
    // depth of 1 or more and leaves the globals alone, so the outer run keeps its assignments. An
    // Initialize run outside any other counts as outermost: globals it assigns are back at their
    // file values in the next run, while user properties last.
    if (runDepth == 0)
    {
        // A declared global starts every run with its value from the file.
        for (auto& entry : plugins)
            entry.second->resetGlobals();
    }

    // The depth must come back down after each run. This relies on run returning normally, because
    // a count left above 0 would make later calls skip the reset.
    ++runDepth;
    Evaluator evaluator (*this);
    auto outcome = evaluator.run (*plugin, method, std::move (args));
    --runDepth;
    return outcome;
}

ScriptValue ScriptHost::fromVar (const juce::var& value)
{
    if (value.isBool())
        return ScriptValue::boolean ((bool) value);
    if (value.isInt() || value.isInt64())
    {
        auto v = (juce::int64) value;
        // Both limits are included: maxInteger stays an integer and maxInteger + 1 becomes a real.
        // A real holds whole numbers exactly up to 2^53; larger ones may be rounded.
        if (v >= (juce::int64) Operators::minInteger && v <= (juce::int64) Operators::maxInteger)
            return ScriptValue::integer (v);
        return ScriptValue::real ((double) v);
    }
    if (value.isDouble())
        return ScriptValue::real ((double) value);
    if (value.isString())
        return ScriptValue::text (value.toString());
    if (auto* list = value.getArray())
    {
        // Arrays and objects are copied element by element, so later changes by the script do not
        // reach the caller's data. Using create has them tracked for release.
        auto array = create<ScriptSparseArray>();
        for (auto& element : *list)
            array->push (fromVar (element));
        return ScriptValue::object (array);
    }
    if (auto* object = value.getDynamicObject())
    {
        auto dictionary = create<ScriptDictionary>();
        for (auto& property : object->getProperties())
            dictionary->set (property.name.toString(), fromVar (property.value));
        return ScriptValue::object (dictionary);
    }
    // Void and any kind not tested above arrive as null.
    return {};
}

juce::var ScriptHost::toVar (const ScriptValue& value)
{
    return toVarAtDepth (value, 0);
}
} // namespace standin
