/*
 * Stores text keys with their values and lets scripts attach plug-in methods to the object. A map
 * gives the lookup and a separate list keeps the order in which keys were first set, so new keys
 * must go through set to reach both. A method call tries the built-in names first, then the bound
 * methods, and last the base class. Bound calls run in the plug-in with the dictionary put in
 * front of the arguments.
 */
#include "standin/plugin-language/ScriptDictionary.h"

#include "standin/plugin-language/CallContext.h"
#include "standin/plugin-language/NativeObject.h"
#include "standin/plugin-language/PluginObject.h"
#include "standin/plugin-language/ScriptHost.h"
#include "standin/plugin-language/ScriptSparseArray.h"

namespace standin
{
namespace
{
// These names take precedence over bound methods, so SetMethod refuses them. The comparison is
// case-sensitive.
const juce::StringArray builtInMethods { "PropertyExists", "GetPropertyNames", "MethodExists",
                                         "GetMethodNames", "CallMethod", "SetMethod" };
} // namespace

ScriptValue ScriptDictionary::get (const juce::String& key) const
{
    auto found = values.find (key);
    return found == values.end() ? ScriptValue() : found->second;
}

void ScriptDictionary::set (const juce::String& key, const ScriptValue& value)
{
    // Only a new key joins the list, so setting "a", "b" and then "a" again keeps the order a, b.
    if (values.count (key) == 0)
        keys.add (key);
    values[key] = value;
}

bool ScriptDictionary::contains (const juce::String& key) const
{
    // A key whose value is null still counts as present, a difference that get cannot show.
    return values.count (key) != 0;
}

bool ScriptDictionary::getProperty (CallContext&, const juce::String& name, ScriptValue& result)
{
    // An absent name also reports success, with null as its value, so reading an unset property is
    // no error.
    result = get (name);
    return true;
}

bool ScriptDictionary::setProperty (CallContext&, const juce::String& name, const ScriptValue& value)
{
    set (name, value);
    return true;
}

bool ScriptDictionary::hasMethod (const juce::String& name) const
{
    return builtInMethods.contains (name) || boundMethods.count (name) != 0;
}

ScriptValue ScriptDictionary::callMethod (CallContext& context, const juce::String& name, std::vector<ScriptValue>& args)
{
    if (builtInMethods.contains (name))
        return callBuiltIn (context, name, args);

    auto found = boundMethods.find (name);
    if (found == boundMethods.end())
        return ScriptObject::callMethod (context, name, args);

    // A call d.Area (2, 3) reaches the plug-in method as (d, 2, 3), so that method needs a
    // parameter for the dictionary. The caller's own argument list is left unchanged.
    std::vector<ScriptValue> withSelf;
    withSelf.push_back (ScriptValue::object (shared_from_this()));
    withSelf.insert (withSelf.end(), args.begin(), args.end());
    // This copy of the pointer keeps the plug-in alive during the call, even if the script binds
    // the name to something else meanwhile.
    auto plugin = found->second.plugin;
    return context.callPluginMethod (*plugin, found->second.method, std::move (withSelf));
}

ScriptValue ScriptDictionary::callBuiltIn (CallContext& context, const juce::String& name, std::vector<ScriptValue>& args)
{
    auto& host = context.getHost();
    auto what = "Dictionary." + name;

    if (name == "PropertyExists" || name == "MethodExists")
    {
        juce::String key;
        if (! context.checkArgumentCount (what, args, 1, 1) || ! context.getText (what, args[0], key))
            return {};
        // MethodExists is also true for the built-in names, whereas GetMethodNames lists bound
        // methods only.
        return ScriptValue::boolean (name == "PropertyExists" ? contains (key) : hasMethod (key));
    }

    if (name == "GetPropertyNames" || name == "GetMethodNames")
    {
        if (! context.checkArgumentCount (what, args, 0, 0))
            return {};
        auto names = host.create<ScriptSparseArray>();
        if (name == "GetPropertyNames")
        {
            for (auto& key : keys)
                names->push (ScriptValue::text (key));
        }
        else
        {
            for (auto& entry : boundMethods)
                names->push (ScriptValue::text (entry.first));
        }
        return ScriptValue::object (names);
    }

    if (name == "CallMethod")
    {
        juce::String method;
        if (! context.checkArgumentCount (what, args, 1, 1000) || ! context.getText (what, args[0], method))
            return {};
        // Only bound methods are accepted, so naming a built-in such as "CallMethod" fails here.
        // The callMethod below therefore cannot lead back into this function directly.
        if (boundMethods.count (method) == 0)
        {
            context.fail (what + ": the dictionary has no method " + method);
            return {};
        }
        // CallMethod ("Area", 2, 3) leaves (2, 3) here, and callMethod then adds the dictionary in
        // front.
        std::vector<ScriptValue> rest (args.begin() + 1, args.end());
        return callMethod (context, method, rest);
    }

    // SetMethod (name, plugin, pluginMethodName)
    juce::String method, pluginMethod;
    // SetMethod is the one built-in name left at this point. A name added to the list needs its
    // own branch above, or it would be handled as SetMethod. The count is checked first because
    // the later conditions index the arguments.
    if (! context.checkArgumentCount (what, args, 3, 3) || ! context.getText (what, args[0], method)
        || ! context.getText (what, args[2], pluginMethod))
        return {};
    auto plugin = args[1].isObject() ? std::dynamic_pointer_cast<PluginObject> (args[1].getObject()) : nullptr;
    if (plugin == nullptr)
    {
        context.fail (what + ": the second argument must be a plug-in (Self), not " + args[1].describe());
        return {};
    }
    if (! plugin->hasMethod (pluginMethod))
    {
        context.fail (what + ": the plug-in " + plugin->getName() + " has no method " + pluginMethod);
        return {};
    }
    if (builtInMethods.contains (method))
    {
        context.fail (what + ": " + method + " is a method of every dictionary");
        return {};
    }
    // The binding holds the plug-in object, not its name, so loading another plug-in under that
    // name later does not redirect it. Binding the same method name again replaces the earlier
    // binding.
    boundMethods[method] = BoundMethod { plugin, pluginMethod };
    return {};
}

ScriptValue ScriptDictionary::getElement (CallContext& context, const ScriptValue& index)
{
    juce::String key;
    if (! context.getText ("a Dictionary's subscript", index, key))
        return {};
    return get (key);
}

void ScriptDictionary::setElement (CallContext& context, const ScriptValue& index, const ScriptValue& value)
{
    juce::String key;
    if (context.getText ("a Dictionary's subscript", index, key))
        set (key, value);
}

std::vector<ScriptValue> ScriptDictionary::getIterationValues (CallContext&, const juce::String& type)
{
    // The result is a separate list, so keys set after this call do not disturb a loop over it.
    std::vector<ScriptValue> result;
    for (auto& key : keys)
    {
        auto value = get (key);
        // "Name" and "Pair" are handled before type names. Another non-empty type keeps only
        // objects of that type: for the values 1, "a" and a nested dictionary, "Dictionary" yields
        // just the last. A Pair captures copies of key and value, so setting the key later does
        // not change it.
        if (type == "Name")
            result.push_back (ScriptValue::text (key));
        else if (type == "Pair")
        {
            auto pair = std::make_shared<NativeObject> ("Pair");
            pair->addProperty ("Name", [key] (CallContext&) { return ScriptValue::text (key); });
            pair->addProperty ("Value", [value] (CallContext&) { return value; });
            result.push_back (ScriptValue::object (pair));
        }
        else if (type.isEmpty() || (value.isObject() && value.getObject()->getTypeName() == type))
            result.push_back (value);
    }
    return result;
}

void ScriptDictionary::releaseContents()
{
    // Dropping the values and the plug-in pointers breaks reference cycles that run through this
    // dictionary.
    keys.clear();
    values.clear();
    boundMethods.clear();
    ScriptObject::releaseContents();
}
} // namespace standin
