/*
 * Runs PlgChecker over the scripts embedded in the program, then over small hand-written scripts
 * that each break one rule. The first test guards the embedded scripts and the functions they must
 * keep. The second guards the checker itself, so that an empty problem list in the first means
 * something.
 */
#include "engine/state/PlgFileContents.h"
#include "support/PlgChecker.h"

#include <EmbeddedScripts.h>
#include <gtest/gtest.h>

namespace
{
namespace plg_checker_test
{
using quill::test::PlgChecker;

TEST (PlgCheckerTest, EveryEmbeddedScriptIsSoundAndHasItsFunctions)
{
    const auto required = juce::File (QUILL_SOURCE_DIR).getChildFile ("scripts/required");
    // Without this an empty table would skip the loop, and the test would pass without checking a
    // script.
    ASSERT_GT (embedded::scripts::allFilesCount, 0u);

    for (size_t i = 0; i < embedded::scripts::allFilesCount; ++i)
    {
        const auto& file = embedded::scripts::allFiles[i];
        SCOPED_TRACE (file.name);
        const auto text = PlgFileContents { file.data, file.size }.get();
        const auto result = PlgChecker::check (text);
        EXPECT_TRUE (result.ok()) << result.problems.joinIntoString ("\n");

        // The list has the script's file name with .txt as its extension. A missing list ends the
        // test at once, so later scripts are not looked at in that run.
        const auto list = required.getChildFile (juce::File (file.name).getFileNameWithoutExtension() + ".txt");
        ASSERT_TRUE (list.existsAsFile()) << "every script keeps a list of the functions it must have";
        juce::StringArray names;
        list.readLines (names);
        // A blank line would otherwise be looked up as a function name and reported missing.
        names.removeEmptyStrings();
        for (const auto& name : names)
            EXPECT_TRUE (result.functionNames.contains (name)) << name << " is missing";
        EXPECT_EQ (result.functionNames.size(), juce::StringArray (result.functionNames).size());
    }
}

TEST (PlgCheckerTest, BrokenScriptsAreCaught)
{
    struct Case { const char* what; const char* text; const char* problem; };
    const Case cases[] = {
        { "no opening brace", "Run \"() {\n}\"\n}", "starts with '{'" },
        { "no closing brace", "{\n\tRun \"() {\n}\"\n", "missing '}'" },
        { "unclosed value", "{\n\tRun \"() {\n}\n}", "value not closed" },
        { "double quote in a body", "{\n\tRun \"() {\nx = \"\"a\"\";\n}\"\n}", "double quote" },
        { "unbalanced braces", "{\n\tRun \"() {\nif (a) {\nb = 1;\n}\"\n}", "unclosed '{'" },
        { "unbalanced brackets", "{\n\tRun \"() {\nb = a[1;\n}\"\n}", "unbalanced '}'" },
        { "unclosed string", "{\n\tRun \"() {\nb = 'abc;\n}\"\n}", "unclosed string" },
        { "bad parameter", "{\n\tRun \"(a b) {\n}\"\n}", "bad parameter" },
        { "no body", "{\n\tRun \"() b = 1;\"\n}", "body in braces" },
        { "text after the body", "{\n\tRun \"() {\n} x\"\n}", "after the end of the body" },
        { "not ASCII", "{\n\tRun \"() {\nb = '\xc3\xa9';\n}\"\n}", "not ASCII" },
        { "trailing text", "{\n\tRun \"() {\n}\"\n}\nmore", "after the closing" },
    };
    for (const auto& c : cases)
    {
        const auto result = PlgChecker::check (juce::String::fromUTF8 (c.text));
        EXPECT_FALSE (result.ok()) << c.what;
        EXPECT_TRUE (result.problems.joinIntoString ("\n").contains (c.problem)) << c.what << ": " << result.problems.joinIntoString ("\n");
    }

    // Legal text that a careless scan would misread: a quote in a comment, a closing brace and an
    // escaped quote in strings, and an open parenthesis in a block comment. Data, Empty and Nested
    // have no parameter list and body, so Run is the one function name.
    const auto sound = PlgChecker::check ("{\n\tData \"text\"\n\tEmpty\n\tNested { a { b \"1\" } }\n"
                                          "\tRun \"(x, y) {\n// a comment with a ' quote\nz = '}' & '\\'' & x[y];\n/* (\n*/\n}\"\n}\n");
    EXPECT_TRUE (sound.ok()) << sound.problems.joinIntoString ("\n");
    EXPECT_EQ (sound.functionNames, juce::StringArray ({ "Run" }));
}
} // namespace plg_checker_test
} // namespace
