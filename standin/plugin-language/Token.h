#pragma once

#include "standin/plugin-language/ScriptValue.h"

#include <juce_core/juce_core.h>

namespace standin
{
// One token of a method body: a name (keywords included), a literal or an operator.
struct Token
{
    enum class Kind { name, number, text, symbol, end };

    Kind kind = Kind::end;
    juce::String text;  // the name, the symbol, or a text literal's content
    ScriptValue number;
    int line = 0;

    bool is (const char* symbol) const { return kind == Kind::symbol && text == symbol; }
    bool isName (const char* word) const { return kind == Kind::name && text == word; }
};
} // namespace standin
