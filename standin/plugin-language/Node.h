#pragma once

#include "standin/plugin-language/ScriptValue.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <vector>

namespace standin
{
// One node of a parsed method body: an expression or a statement. `text` holds a name or
// an operator, `type` the type of a typed `for each`.
struct Node
{
    enum class Kind
    {
        // Expressions
        literal,        // value
        name,           // text
        indirectName,   // @text: the name is the value of the variable `text`
        self,
        member,         // children[0].text
        indirectMember, // children[0].@text
        userProperty,   // children[0]._property:text
        subscript,      // children[0][children[1]]
        call,           // children[0] is the callee (name, indirectName, member, indirectMember), then the arguments
        unary,          // text "-" or "not"
        binary,         // text: + - * / % & = != < > <= >=
        logical,        // text "and" or "or"; evaluated left to right, stopping early

        // Statements
        block,
        ifElse,         // condition, then-block[, else-block]
        whileLoop,      // condition, block
        forTo,          // text = variable; from, to, step (or empty), block
        forEach,        // text = variable, type; collection, block
        switchCase,     // value, then caseClause / defaultClause
        caseClause,     // value, block
        defaultClause,  // block
        returnValue,    // value
        assign,         // target, value
        expression,     // a call
        empty
    };

    Kind kind = Kind::empty;
    int line = 0;
    juce::String text;
    juce::String type;
    ScriptValue value;
    bool bracketed = false;
    std::vector<std::unique_ptr<Node>> children;
};
} // namespace standin
