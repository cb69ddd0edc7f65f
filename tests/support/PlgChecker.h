#pragma once

#include <juce_core/juce_core.h>

namespace quill::test
{
// Checks a plug-in file of the host's plug-in language without running it: the file layout
// (one brace-enclosed list of entries: a name, an optional double-quoted value, optional
// nested entries), every method value a parameter list and a body in braces, brackets and
// single-quoted strings balanced and closed inside bodies, no double quote inside a body,
// ASCII only. Returns the problems found, each with its line; empty when the file is sound.
class PlgChecker
{
public:
    struct Result
    {
        juce::StringArray problems;
        juce::StringArray functionNames; // entries whose value is a method
        bool ok() const { return problems.isEmpty(); }
    };

    static Result check (const juce::String& text);
};
} // namespace quill::test
