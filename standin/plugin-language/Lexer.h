#pragma once

#include "standin/plugin-language/Token.h"

#include <vector>

namespace standin
{
// Splits a method's text into tokens. Refuses what the host's language does not have or
// what real plug-ins never write: double-quoted literals, ==, <>, !, &&, ||, ++, +=, unknown
// escapes in text literals, numbers beyond 32 bits.
class Lexer
{
public:
    // `firstLine` is the file line on which the text starts. False on an error, with the
    // message and its line filled in.
    static bool tokenize (const juce::String& text, int firstLine, std::vector<Token>& tokens,
                          juce::String& error, int& errorLine);
};
} // namespace standin
