/*
 * Builds script values and reads them back as numbers or as wording for error messages. Each
 * factory sets the kind and the one field that belongs to it, leaving the others at their
 * defaults, so readers must look at the kind first.
 */
#include "standin/plugin-language/ScriptValue.h"

#include "standin/plugin-language/ScriptObject.h"

namespace standin
{
ScriptValue ScriptValue::integer (std::int64_t v)
{
    ScriptValue r;
    r.kind = Kind::integer;
    r.intValue = v;
    return r;
}

ScriptValue ScriptValue::real (double v)
{
    ScriptValue r;
    r.kind = Kind::real;
    r.realValue = v;
    return r;
}

ScriptValue ScriptValue::text (const juce::String& v)
{
    ScriptValue r;
    r.kind = Kind::text;
    r.textValue = v;
    return r;
}

// Truth values share the integer field as 1 or 0, which lets getNumber treat both kinds alike.
ScriptValue ScriptValue::boolean (bool v)
{
    ScriptValue r;
    r.kind = Kind::boolean;
    r.intValue = v ? 1 : 0;
    return r;
}

ScriptValue ScriptValue::object (std::shared_ptr<ScriptObject> v)
{
    // A null pointer becomes the null value, so a value of kind object always has an object behind
    // it. describe depends on this when it asks for the type name.
    if (v == nullptr)
        return {};

    ScriptValue r;
    r.kind = Kind::object;
    r.objectValue = std::move (v);
    return r;
}

double ScriptValue::getNumber() const
{
    switch (kind)
    {
        case Kind::integer:
        // Integers beyond 2^53 may be rounded here, as a double can't hold them all.
        case Kind::boolean: return (double) intValue;
        case Kind::real:    return realValue;
        case Kind::null:
        case Kind::text:
        case Kind::object:  break;
    }
    return 0.0;
}

juce::String ScriptValue::describe() const
{
    switch (kind)
    {
        case Kind::null:    return "null";
        case Kind::integer: return "the number " + juce::String (intValue);
        case Kind::real:    return "the number " + juce::String (realValue);
        case Kind::text:    return "the text '" + textValue + "'";
        case Kind::boolean: return intValue != 0 ? "True" : "False";
        case Kind::object:  return "a " + objectValue->getTypeName() + " object";
    }
    return {};
}
} // namespace standin
