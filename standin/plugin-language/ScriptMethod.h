#pragma once

#include "standin/plugin-language/Node.h"

namespace standin
{
// One method of a plug-in: its parameters and parsed body, or the syntax error that stops
// it when it is called (the host, too, reports a method's syntax error when it first runs).
struct ScriptMethod
{
    juce::String name;
    juce::StringArray parameters;
    std::unique_ptr<Node> body;
    int line = 0;             // file line of the method's entry

    juce::String syntaxError; // empty when the body parsed
    int errorLine = 0;
};
} // namespace standin
