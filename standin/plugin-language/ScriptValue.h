#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <memory>

namespace standin
{
class ScriptObject;

// One value of the plug-in language: null, a whole or real number, a text, a truth value or
// a reference to an object (dictionary, array, plug-in, host object). Objects are shared:
// copying a value copies the reference, as the language passes objects by reference.
class ScriptValue
{
public:
    enum class Kind { null, integer, real, text, boolean, object };

    ScriptValue() = default;

    static ScriptValue integer (std::int64_t v);
    static ScriptValue real (double v);
    static ScriptValue text (const juce::String& v);
    static ScriptValue boolean (bool v);
    static ScriptValue object (std::shared_ptr<ScriptObject> v);

    Kind getKind() const { return kind; }
    bool isNull() const { return kind == Kind::null; }
    bool isInteger() const { return kind == Kind::integer; }
    bool isReal() const { return kind == Kind::real; }
    bool isNumber() const { return kind == Kind::integer || kind == Kind::real; }
    bool isText() const { return kind == Kind::text; }
    bool isBoolean() const { return kind == Kind::boolean; }
    bool isObject() const { return kind == Kind::object; }

    std::int64_t getInteger() const { return intValue; }
    double getReal() const { return realValue; }
    // The number of an integer, real or truth value (True is 1); 0 for anything else.
    double getNumber() const;
    const juce::String& getText() const { return textValue; }
    bool getBoolean() const { return intValue != 0; }
    const std::shared_ptr<ScriptObject>& getObject() const { return objectValue; }

    // A short description for error messages: the kind and, for objects, their type.
    juce::String describe() const;

private:
    Kind kind = Kind::null;
    std::int64_t intValue = 0;
    double realValue = 0.0;
    juce::String textValue;
    std::shared_ptr<ScriptObject> objectValue;
};
} // namespace standin
