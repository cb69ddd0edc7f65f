#pragma once

#include "standin/plugin-language/ScriptMethod.h"
#include "standin/plugin-language/Token.h"

#include <vector>

namespace standin
{
// Parses a method's text, "(parameters) { statements }", into a ScriptMethod. Beyond the
// grammar it refuses forms whose meaning in the host is unknown, so that scripts stay
// portable: `else if`, chained subscripts `a[i][j]`, a bare `return;`, unbracketed mixes of
// `and`/`or`, of the operator groups `+ -`, `* / %` and `&`, chained comparisons, and `not`
// directly followed by an operator.
class Parser
{
public:
    static void parseMethod (const juce::String& text, int firstLine, ScriptMethod& method);

private:
    explicit Parser (std::vector<Token> tokens);

    using NodePtr = std::unique_ptr<Node>;

    bool parseParameters (juce::StringArray& parameters);
    NodePtr parseBlock();
    NodePtr parseStatement();
    NodePtr parseIf();
    NodePtr parseWhile();
    NodePtr parseFor();
    NodePtr parseSwitch();
    NodePtr parseExpression();
    NodePtr parseComparison();
    NodePtr parseArithmetic();
    NodePtr parseUnary();
    NodePtr parsePostfix();
    NodePtr parsePrimary();

    const Token& peek (size_t ahead = 0) const;
    const Token& next();
    bool accept (const char* symbol);
    bool expect (const char* symbol, const char* where);
    bool expectName (juce::String& name, const char* what);
    NodePtr fail (const juce::String& message, int line = -1);
    bool failed() const { return error.isNotEmpty(); }
    static NodePtr make (Node::Kind kind, int line);

    std::vector<Token> tokens;
    size_t position = 0;
    int depth = 0;
    juce::String error;
    int errorLine = 0;
};
} // namespace standin
