/*
 * Runs small scripts through a script host and checks either the value they return or the error
 * that stops them. Four tables of rows (expressions, statements, built-in functions, errors) feed
 * a single parameterised test. That test wraps the row's script in plug-in text, loads it as Probe
 * into a new host and calls its Run method. Rows share no state, so they can run in any order or
 * alone.
 */
#include "standin/plugin-language/ScriptHost.h"

#include <gtest/gtest.h>

namespace
{
namespace language_table_test
{
namespace
{
// A plug-in whose Run method holds `body` (its first line is line 3 of the file), plus
// further entries written as they stand in a plug-in file.
juce::String pluginWith (const juce::String& body, const juce::String& extra)
{
    // The two lines ahead of the body fix its line numbers, and the extra entries come after it so
    // that they cannot shift them. Adding a line before the body would break every row that checks
    // a line.
    return "{\n\tRun \"() {\n" + body + "\n}\"\n" + extra + "\n}\n";
}

// Results are compared as JSON text because that keeps types apart: the number 5 and the text "5"
// are written differently, whereas comparing two juce::var values directly may convert one to the
// other.
juce::String json (const juce::var& v)
{
    return juce::JSON::toString (v, true);
}

// The fields are filled by position, so a row that needs extra entries but expects a result must
// still write "" and 0 for the error and its line, as RecursionHasOwnLocals does.
struct LanguageCase
{
    const char* name;
    const char* body;
    const char* expected;  // JSON of the result; empty when an error is expected
    const char* error = "";  // part of the error message
    // 0 leaves the line unchecked; RunawayRecursion uses it, as its calls nest in the extra method
    // Deep and not in the body.
    int line = 0;            // the error's line in the file, when checked
    const char* extra = "";  // further entries of the plug-in
};

// Test names stay the same from run to run (ctest finds each case by name).
void PrintTo (const LanguageCase& c, std::ostream* os)
{
    *os << c.name;
}

class LanguageTable : public ::testing::TestWithParam<LanguageCase> {};

TEST_P (LanguageTable, RunsOrFails)
{
    const auto& c = GetParam();
    standin::ScriptHostSettings settings;
    // Lets the EndlessLoop row end with an error instead of hanging the test run. The loops in the
    // other rows make only a handful of passes.
    settings.maxStepsPerRun = 100000;
    // Must leave room for Fact(10), which nests ten calls below Run, while still stopping Deep,
    // which calls itself without end.
    settings.maxCallDepth = 60;
    standin::ScriptHost host (settings);
    // The name has to be Probe, since the error rows expect it in outcome.error.plugin and in
    // messages such as "Probe.Twice". Nothing is checked at this point: even the syntax error row
    // expects its failure from the call below.
    host.loadPlugin ("Probe", pluginWith (c.body, c.extra));

    auto outcome = host.call ("Probe", "Run");
    // The error text alone decides which kind of row this is, so an error row without a message
    // fragment would be judged as one that returns.
    if (juce::String (c.error).isEmpty())
    {
        ASSERT_EQ (outcome.status, standin::CallOutcome::Status::returned) << outcome.error.toString();
        // The expected text is parsed and written again, so its spacing does not matter.
        // fromString is needed because many rows expect a bare number, text or null, which
        // juce::JSON::parse rejects.
        EXPECT_EQ (json (outcome.result), json (juce::JSON::fromString (c.expected)));
    }
    else
    {
        ASSERT_EQ (outcome.status, standin::CallOutcome::Status::failed);
        // Only a fragment has to match, so the rest of the message can be reworded without
        // touching the table.
        EXPECT_TRUE (outcome.error.message.contains (c.error)) << outcome.error.toString();
        EXPECT_EQ (outcome.error.plugin, "Probe");
        if (c.line != 0)
        {
            EXPECT_EQ (outcome.error.line, c.line) << outcome.error.toString();
        }
    }
}

// Whole division drops the fraction, so -7 / 2 gives -3, and the remainder takes the sign of the
// left side, so -7 % 3 gives -1. Reals joined into text lose trailing zeros and are rounded: 7 /
// 128.0 * 100 is 5.46875 and reads 5.4688. The rows for and/or prove that the right side is
// skipped, since d.Foo on null or a call of Undefined would fail.
const LanguageCase expressionCases[] = {
    { "WholeDivisionTruncatesTowardZero", "return CreateSparseArray(7 / 2, -7 / 2, 7 % 3, -7 % 3);", "[3, -3, 1, -1]" },
    { "RealOperandGivesReal", "return (7 / 2.0) & ' ' & (1.5 * 2) & ' ' & ((7 / 128.0) * 100);", R"("3.5 3 5.4688")" },
    { "JoinTakesNullAndNumbers", "x = null; return x & 'a' & 1 & 2.50;", R"("a12.5")" },
    { "ComparisonBindsTighterThanAnd", "a = 1; b = 2; return a = 1 and b = 2;", "true" },
    { "ArithmeticBindsTighterThanComparison", "return 1 + 2 < 4;", "true" },
    { "LooseEqualityOfNullZeroAndEmpty",
      "return CreateSparseArray(0 = null, null = 0, 0 = '', '' = 0, null = '', '' = null, 'a' = null, 1 = '1', '1' = 1, 2 != 3);",
      "[true, true, true, false, true, true, false, true, true, true]" },
    { "TextTurnsIntoNumbers", "return ('12' + 1) & ' ' & ('' + 0) & ' ' & ('-2.5' * 2);", R"("13 0 -5")" },
    { "AndStopsAtFalse", "d = null; return not (d != null and d.Foo);", "true" },
    { "OrStopsAtTrue", "return 1 = 1 or Undefined();", "true" },
    { "UnaryMinus", "x = 5; return -x + 2;", "-3" },
    { "TextEscapesAndChr", R"(return 'it\'s' & Chr(34) & '\\' & Length('\t\r\n');)", R"("it's\"\\3")" },
    { "CommentsAreSkipped", "// a comment\n/* a block\ncomment */ return 2; // done", "2" },
};

// A for loop leaves out its bound in both directions: 0 to 4 gives 0123, and 3 to -1 step -1 gives
// 3210. A matching case does not run on into the next one. For each passes over holes although
// Length counts them: slots 0 and 3 give two values and a length of 4. In the indirect row, @name
// sets Target to 5, so the two calls of Twice return 10 and 2, together 12.
const LanguageCase statementCases[] = {
    { "ForStopsBeforeItsBound", "s = ''; for i = 0 to 4 { s = s & i; } return s;", R"("0123")" },
    { "ForDownwardStopsAboveItsBound", "s = ''; for i = 3 to -1 step -1 { s = s & i; } return s;", R"("3210")" },
    { "ForWithRealStep", "s = ''; for i = 0 to 1 step 0.25 { s = s & i & ','; } return s;", R"("0,0.25,0.5,0.75,")" },
    { "While", "n = 0; while (n < 5) { n = n + 2; } return n;", "6" },
    { "ElseWithNestedIf", "x = 3; if (x > 5) { r = 'big'; } else { if (x > 2) { r = 'mid'; } else { r = 'small'; } } return r;", R"("mid")" },
    { "NoBlockScope", "if (True) { v = 7; } return v;", "7" },
    { "SwitchComparesLikeEquals",
      "s = ''; for i = 0 to 4 { switch (i) { case (1) { s = s & 'one'; } case ('2') { s = s & 'two'; } default { s = s & '-'; } } } return s;",
      R"("-onetwo-")" },
    { "SwitchOnTrue", "x = 5; switch (True) { case (x > 9) { r = 'a'; } case (x > 3) { r = 'b'; } } return r;", R"("b")" },
    { "ForEachSkipsHoles", "a = CreateSparseArray(); a[0] = 'x'; a[3] = 'y'; s = ''; for each v in a { s = s & v; } return s & a.Length;", R"("xy4")" },
    { "ForEachOnDictionary",
      "d = CreateDictionary('a', 1, 'b', 2); s = ''; for each v in d { s = s & v; } for each Name k in d { s = s & k; } "
      "for each Pair p in d { s = s & p.Name & '=' & p.Value & ';'; } return s;",
      R"("12aba=1;b=2;")" },
    { "EmptyStatements", "if (True) { ; }; return 1;", "1" },
    { "NoReturnGivesNull", "x = 1;", "null" },
    { "RecursionHasOwnLocals", "return Fact(10);", "3628800", "", 0,
      "\tFact \"(n) { if (n < 2) { return 1; } return n * Fact(n - 1); }\"" },
    { "MissingArgumentsAreNull", "return Two(1);", R"("no b")", "", 0,
      "\tTwo \"(a, b) { if (b = null) { return 'no b'; } return b; }\"" },
    { "ObjectsPassedByReference", "a = CreateSparseArray(); Fill(a); return a.Length;", "2", "", 0,
      "\tFill \"(x) { x.Push(1); x.Push(2); return null; }\"" },
    { "IndirectNamesAndMethods", "name = 'Target'; @name = 5; m = 'Twice'; return @m(Target) + Self.@m(1);", "12", "", 0,
      "\tTwice \"(x) { return x * 2; }\"" },
    { "UserPropertyOfSelfReadAsName", "Self._property:kept = CreateSparseArray(1); kept.Push(2); return Self._property:kept.Length;", "2" },
    { "DeclaredGlobals", "Count = Count + 1; return 'hello ' & Greeting & Count & Empty;", R"("hello world1")", "", 0,
      "\tGreeting \"world\"\n\tCount \"0\"\n\tEmpty" },
};

// Substring cuts a count that is too long, and a start equal to the length gives no text; one step
// further is an error, as SubstringOutsideTheText shows. RoundDown goes toward the lower number,
// so -2.5 gives -3, unlike whole division. In the last row b and c are joined after a was reversed
// and shortened, which shows that Concat and Slice return arrays of their own.
const LanguageCase builtinCases[] = {
    { "TextFunctions", "s = 'Hello'; return Length(s) & CharAt(s, 1) & Substring(s, 1, 3) & Substring(s, 3) & Substring(s, 5) & Asc('A') & Substring(s, 2, 99);",
      R"("5eelllo65llo")" },
    { "SplitStringOnEachCharacter", "r = SplitString('a,b;;c', ',;'); s = r.NumChildren & ':'; for each p in r { s = s & '[' & p & ']'; } return s;",
      R"("4:[a][b][][c]")" },
    { "SplitStringDropsEmptyPieces", "r = SplitString(' a  b ', ' ', True); return JoinStrings(r, '|') & '/' & r.NumChildren;", R"("a|b/2")" },
    { "SplitStringOnSpacesByDefault", "return SplitString('x y').NumChildren;", "2" },
    { "TextArrayToSparseArray", "a = SplitString('1,2', ',').ConvertToSparseArray(); return a[0] + a[1];", "3" },
    { "Rounding", "return CreateSparseArray(Round(2.5), Round(2.4), RoundUp(2.1), RoundDown(2.9), RoundDown(-2.5));", "[3, 2, 3, 2, -3]" },
    { "IsObject", "return CreateSparseArray(IsObject(CreateDictionary()), IsObject('x'), IsObject(null));", "[true, false, false]" },
    { "Dictionary",
      "d = CreateDictionary('a', 1); d.b = 2; d['c'] = 3; "
      "return CreateSparseArray(d.a, d['b'], d.c, d.missing, d.PropertyExists('b'), d.PropertyExists('z'), d.GetPropertyNames().Join());",
      R"([1, 2, 3, null, true, false, "a,b,c"])" },
    { "SetMethodPassesTheDictionaryFirst", "c = Counter(5); c.Add(2); c.CallMethod('Add', 3); return c.total;", "10", "", 0,
      "\tCounter \"(start) { c = CreateDictionary('total', start); c.SetMethod('Add', Self, 'Counter_Add'); return c; }\"\n"
      "\tCounter_Add \"(this, n) { this.total = this.total + n; return null; }\"" },
    { "SparseArrayMethods",
      "a = CreateSparseArray(1, 2, 3); a.Push(4); last = a.Pop(); b = a.Concat(CreateSparseArray(9)); c = b.Slice(1, -1); "
      "a.Reverse(); a.Length = 2; return CreateSparseArray(last, b.Join('-'), c.Join('-'), a.Join('-'), a.Length);",
      R"([4, "1-2-3-9", "2-3", "3-2", 2])" },
};

// A line of 3 means the first line of the body and 4 the second. Several rows are the counterpart
// of one that works: 1 + 2 * 3 needs brackets though 1 + 2 < 4 does not, and an if nested inside
// else braces runs where else if is refused. An element of SplitString's result cannot be used as
// text directly, but it adds up as a number after ConvertToSparseArray.
const LanguageCase errorCases[] = {
    { "UnknownFunction", "x = 1;\nFoo(x);", "", "unknown function Foo", 4 },
    { "WrongArgumentCountOfBuiltIn", "return Substring('a');", "", "wrong number of arguments for Substring", 3 },
    { "TooManyArgumentsForMethod", "x = 0;\nreturn Twice(1, 2);", "", "wrong number of arguments for Probe.Twice", 4,
      "\tTwice \"(x) { return x * 2; }\"" },
    { "MissingMethod", "return Self.Nope();", "", "the plug-in Probe has no method Nope", 3 },
    { "SyntaxErrorWithItsLine", "x = 1;\ny = (2;\n", "", "syntax error", 4 },
    { "UnknownVariable", "return y;", "", "unknown variable y", 3 },
    { "PropertyOfNull", "d = null;\nreturn d.Foo;", "", "cannot read Foo of null", 4 },
    { "UnknownPropertyOfHostObject", "return Sibelius.NoSuch;", "", "no property NoSuch", 3 },
    { "TextAsCondition", "if ('x') { }", "", "used as a condition", 3 },
    { "ElseIf", "if (True) { }\nelse if (False) { }", "", "else if", 4 },
    { "ChainedSubscripts", "a = CreateSparseArray(); return a[0][0];", "", "chained subscripts", 3 },
    { "MixedOperatorsWithoutBrackets", "return 1 + 2 * 3;", "", "mixed without brackets", 3 },
    { "AndOrWithoutBrackets", "return True and False or True;", "", "and and or mixed", 3 },
    { "NotBeforeComparison", "return not 1 = 2;", "", "bracket the operand of not", 3 },
    { "DoubleEquals", "if (1 == 1) { }", "", "==", 3 },
    { "BareReturn", "return;", "", "bare return", 3 },
    { "UnknownEscape", R"(return 'a\q';)", "", "escape", 3 },
    { "LoopVariableChanged", "for i = 0 to 3 { i = 5; }", "", "loop variable i was changed", 3 },
    { "StepZero", "for i = 0 to 3 step 0 { }", "", "step 0", 3 },
    { "DivisionByZero", "return 1 / 0;", "", "division by zero", 3 },
    { "WholeNumberOverflow", "return 2147483647 + 1;", "", "32-bit", 3 },
    { "TruthValueJoinedIntoText", "return 'x' & True;", "", "truth value", 3 },
    { "TextArrayElementUsedAsText", "r = SplitString('a b'); return Length(r[0]);", "", "turned into text", 3 },
    { "GlobalHoldsNoObject", "G = CreateDictionary();", "", "cannot hold", 3, "\tG \"1\"" },
    { "TextSubscripted", "s = 'abc'; return s[0];", "", "CharAt", 3 },
    { "SubstringOutsideTheText", "return Substring('abc', 4);", "", "do not fit", 3 },
    { "ForEachOverNull", "for each x in null { }", "", "cannot walk null", 3 },
    { "EndlessLoop", "while (True) { }", "", "endless loop", 3 },
    { "RunawayRecursion", "return Deep(0);", "", "nested deeper", 0, "\tDeep \"(n) { return Deep(n + 1); }\"" },
    { "DoubledQuoteInCodeIsADoubleQuoteLiteral", R"(return Length('a' & ""b"");)", "", "double quote", 3 },
    { "NonAsciiInCode", "return '\xc3\xa9';", "", "outside ASCII", 3 },
};

// Replaces GoogleTest's running index, so inserting a row does not rename the tests after it.
// Names must be unique within a table and hold only letters, digits and underscores.
std::string caseName (const ::testing::TestParamInfo<LanguageCase>& info)
{
    return info.param.name;
}

// The first argument becomes the front of the test name, as in
// Expressions/LanguageTable.RunsOrFails/UnaryMinus, and must differ between these lines. A new
// table needs its own line here, or its rows never run.
INSTANTIATE_TEST_SUITE_P (Expressions, LanguageTable, ::testing::ValuesIn (expressionCases), caseName);
INSTANTIATE_TEST_SUITE_P (Statements, LanguageTable, ::testing::ValuesIn (statementCases), caseName);
INSTANTIATE_TEST_SUITE_P (BuiltIns, LanguageTable, ::testing::ValuesIn (builtinCases), caseName);
INSTANTIATE_TEST_SUITE_P (Errors, LanguageTable, ::testing::ValuesIn (errorCases), caseName);
} // namespace
} // namespace language_table_test
} // namespace
