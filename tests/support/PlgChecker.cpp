/*
 * Reads plug-in text in one forward pass and gathers problems as lines of text rather than
 * stopping the test. After a scan for non-ASCII bytes, the entry parser follows the nested braces
 * by recursion, sharing one scanner whose position and line move on through all levels. Top-level
 * values that begin with a parenthesis are handed to the method checker, which walks the extracted
 * value with its own position and line count.
 */
#include "support/PlgChecker.h"

namespace quill::test
{
namespace
{
class Scanner
{
public:
    explicit Scanner (const juce::String& t) : text (t.toStdString()) {}

    bool atEnd() const { return pos >= text.size(); }
    // Yields 0 at the end, which is no name character, quote or brace, so loops and tests on it
    // fail there without a separate end check.
    char peek() const { return atEnd() ? 0 : text[pos]; }
    char next()
    {
        // Must not be called at the end of the text; callers look with peek or atEnd first.
        const auto c = text[pos++];
        if (c == '\n')
            ++line;
        return c;
    }

    void skipSpace()
    {
        while (! atEnd() && std::isspace ((unsigned char) peek()))
            next();
    }

    std::string text;
    size_t pos = 0;
    int line = 1;
};

// The cast matters because isalnum is undefined for negative values, which a plain char can hold
// for non-ASCII bytes.
bool isNameChar (char c) { return std::isalnum ((unsigned char) c) || c == '_'; }

// A method value: "(params) { body }" with the body checked for balance and literals.
void checkMethod (const std::string& value, int firstLine, const std::string& name, juce::StringArray& problems)
{
    auto problem = [&] (int line, const juce::String& what)
    {
        problems.add ("line " + juce::String (line) + ", " + juce::String (name) + ": " + what);
    };

    size_t i = 0;
    // Counting starts at the line of the value's opening quote, so problems are reported with
    // lines of the file and not of the value.
    int line = firstLine;
    auto skip = [&]
    {
        while (i < value.size() && std::isspace ((unsigned char) value[i]))
            if (value[i++] == '\n')
                ++line;
    };

    skip();
    if (i >= value.size() || value[i] != '(')
        return problem (line, "a method starts with its parameter list");
    const auto close = value.find (')', i);
    if (close == std::string::npos)
        return problem (line, "unclosed parameter list");

    const auto params = juce::StringArray::fromTokens (juce::String (value.substr (i + 1, close - i - 1)), ",", "");
    for (auto p : params)
    {
        p = p.trim();
        // An empty name is accepted only when it is the sole token, as in "( )"; "(a,,b)" and
        // "(a,)" are reported.
        if ((p.isEmpty() && params.size() > 1) || ! p.containsOnly ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_"))
            problem (line, "bad parameter '" + p + "'");
    }

    i = close + 1;
    skip();
    if (i >= value.size() || value[i] != '{')
        return problem (line, "the parameter list is followed by the body in braces");

    // Holds each bracket still open with its line, innermost last, so a missing partner can be
    // reported where the bracket was opened.
    std::vector<std::pair<char, int>> open;
    bool bodyClosed = false;
    for (; i < value.size(); ++i)
    {
        const auto c = value[i];
        if (c == '\n')
        {
            ++line;
            continue;
        }
        // Once the outermost brace has closed, only whitespace may follow; this test comes before
        // the comment handling, so a trailing comment is reported too.
        if (bodyClosed)
        {
            if (! std::isspace ((unsigned char) c))
                return problem (line, "text after the end of the body");
            continue;
        }
        if (c == '/' && i + 1 < value.size() && value[i + 1] == '/')
        {
            while (i < value.size() && value[i] != '\n')
                ++i;
            // Steps back so that the loop's increment lands on the newline, which then gets
            // counted.
            --i;
            continue;
        }
        if (c == '/' && i + 1 < value.size() && value[i + 1] == '*')
        {
            const auto end = value.find ("*/", i + 2);
            if (end == std::string::npos)
                return problem (line, "unclosed comment");
            // The jump over the comment bypasses the newline branch, so its line breaks are added
            // here.
            line += (int) std::count (value.begin() + (long) i, value.begin() + (long) end, '\n');
            // Points at the closing slash; the loop's increment then moves past it.
            i = end + 1;
            continue;
        }
        if (c == '\'')
        {
            for (++i; i < value.size() && value[i] != '\''; ++i)
            {
                // A backslash takes the next character with it, so an escaped single quote does
                // not end the string. Brackets inside the string are never seen by the balance
                // check.
                if (value[i] == '\\')
                    ++i;
                else if (value[i] == '\n')
                    return problem (line, "unclosed string");
            }
            if (i >= value.size())
                return problem (line, "unclosed string");
            continue;
        }
        if (c == '(' || c == '[' || c == '{')
            open.push_back ({ c, line });
        else if (c == ')' || c == ']' || c == '}')
        {
            // In "(]" the closer expects '[' but finds '(' on top, which is reported as
            // unbalanced; a closer with nothing open is reported the same way.
            const char expected = c == ')' ? '(' : c == ']' ? '[' : '{';
            if (open.empty() || open.back().first != expected)
                return problem (line, juce::String ("unbalanced '") + c + "'");
            open.pop_back();
            if (open.empty())
                bodyClosed = true;
        }
    }
    // Only the innermost open bracket is named, even when several are left.
    if (! open.empty())
        problem (open.back().second, juce::String ("unclosed '") + open.back().first + "'");
}

// Expects the opening brace to be consumed already and consumes the matching closing one itself,
// so the caller continues right behind the nested list.
void parseEntries (Scanner& s, bool topLevel, PlgChecker::Result& result)
{
    for (;;)
    {
        s.skipSpace();
        if (s.atEnd())
        {
            result.problems.add ("line " + juce::String (s.line) + ": missing '}' at the end");
            return;
        }
        if (s.peek() == '}')
        {
            s.next();
            return;
        }
        if (! isNameChar (s.peek()))
        {
            result.problems.add ("line " + juce::String (s.line) + ": expected an entry name, found '" + juce::String::charToString (s.peek()) + "'");
            return;
        }

        std::string name;
        while (isNameChar (s.peek()))
            name += s.next();
        s.skipSpace();

        if (s.peek() == '"')
        {
            s.next();
            const int valueLine = s.line;
            std::string value;
            while (! s.atEnd() && s.peek() != '"')
                value += s.next();
            if (s.atEnd())
            {
                result.problems.add ("line " + juce::String (valueLine) + ", " + juce::String (name) + ": value not closed");
                return;
            }
            s.next();
            if (s.peek() == '"')
                result.problems.add ("line " + juce::String (s.line) + ", " + juce::String (name) + ": a double quote inside a value ends it");

            const auto firstNonSpace = value.find_first_not_of (" \t\r\n");
            // Nested values are not checked as methods, even if they start with a parenthesis.
            if (topLevel && firstNonSpace != std::string::npos && value[firstNonSpace] == '(')
            {
                // The name is recorded before the check, so a method with problems is listed as
                // well.
                result.functionNames.add (name);
                checkMethod (value, valueLine, name, result.problems);
            }
            s.skipSpace();
        }

        if (s.peek() == '{')
        {
            s.next();
            parseEntries (s, false, result);
        }
    }
}
} // namespace

PlgChecker::Result PlgChecker::check (const juce::String& text)
{
    Result result;
    const auto utf8 = text.toStdString();
    for (size_t i = 0, line = 1; i < utf8.size(); ++i)
    {
        if (utf8[i] == '\n')
            ++line;
        if ((unsigned char) utf8[i] > 127)
        {
            result.problems.add ("line " + juce::String ((int) line) + ": not ASCII");
            // One report is enough: a single non-ASCII character takes several UTF-8 bytes and
            // would otherwise be reported for each of them.
            break;
        }
    }

    Scanner s (text);
    s.skipSpace();
    if (s.peek() != '{')
    {
        result.problems.add ("the file starts with '{'");
        return result;
    }
    s.next();
    parseEntries (s, true, result);
    s.skipSpace();
    // Leftover text is reported only if nothing else was, because a parse that gave up early also
    // leaves text behind.
    if (! s.atEnd() && result.problems.isEmpty())
        result.problems.add ("line " + juce::String (s.line) + ": text after the closing '}'");
    return result;
}
} // namespace quill::test
