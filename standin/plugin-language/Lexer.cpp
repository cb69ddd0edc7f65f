/*
 * Turns the source of one method into a flat token list in a single pass over its code points.
 * Each turn of the main loop looks at the character at i and then skips space or a comment, adds
 * one token, or gives up with a message and a line. The order of the tests matters: comments come
 * before the / operator, and two-character operators before single ones. A successful run closes
 * the list with an end token; after an error, the tokens found so far are still in the caller's
 * vector.
 */
#include "standin/plugin-language/Lexer.h"

#include "standin/plugin-language/Operators.h"

namespace standin
{
namespace
{
// Accepts ASCII letters only, whatever the locale, so an accented letter can never be part of a
// name.
bool isNameStart (juce::juce_wchar c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool isNameChar (juce::juce_wchar c)
{
    return isNameStart (c) || (c >= '0' && c <= '9');
}

bool isDigit (juce::juce_wchar c)
{
    return c >= '0' && c <= '9';
}
} // namespace

bool Lexer::tokenize (const juce::String& source, int firstLine, std::vector<Token>& tokens,
                      juce::String& error, int& errorLine)
{
    // Work on code points, so positions are plain indices.
    std::vector<juce::juce_wchar> s;
    for (auto p = source.getCharPointer(); ! p.isEmpty(); ++p)
        s.push_back (*p);
    const size_t n = s.size();

    int line = firstLine;
    size_t i = 0;

    // Gives 0 past the end, so looking ahead needs no bounds check of its own.
    auto peek = [&] (size_t ahead) -> juce::juce_wchar { return i + ahead < n ? s[i + ahead] : 0; };
    // Returns false so that an error can be reported and the function left in one statement.
    auto failAt = [&] (const juce::String& message, int at) {
        error = message;
        errorLine = at;
        return false;
    };
    auto symbol = [&] (const juce::String& text) {
        Token t;
        t.kind = Token::Kind::symbol;
        t.text = text;
        t.line = line;
        tokens.push_back (t);
    };

    while (i < n)
    {
        auto c = s[i];

        if (c == '\n')
        {
            // Line breaks make no token; they only move on the line number that later tokens
            // carry.
            ++line;
            ++i;
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\r')
        {
            ++i;
            continue;
        }

        if (c == '/' && peek (1) == '/')
        {
            // Stops in front of the line feed without taking it, so the main loop still counts
            // that line.
            while (i < n && s[i] != '\n')
                ++i;
            continue;
        }
        if (c == '/' && peek (1) == '*')
        {
            auto start = line;
            i += 2;
            while (i < n && ! (s[i] == '*' && peek (1) == '/'))
            {
                if (s[i] == '\n')
                    ++line;
                ++i;
            }
            if (i >= n)
                return failAt ("a /* comment is not closed", start);
            i += 2;
            continue;
        }

        // Comments are already skipped at this point, so they may contain such characters.
        if (c > 127)
            return failAt ("a character outside ASCII in the code (build it with Chr())", line);

        if (isNameStart (c))
        {
            Token t;
            t.kind = Token::Kind::name;
            t.line = line;
            // Takes the longest run of name characters. Words of the language such as not come out
            // as name tokens too; telling them apart is left to the reader of the tokens.
            auto start = i;
            while (i < n && isNameChar (s[i]))
                ++i;
            // The vector has no terminating zero, so the length must be passed along.
            t.text = juce::String (juce::CharPointer_UTF32 ((const juce::juce_wchar*) s.data() + start), i - start);
            tokens.push_back (t);
            continue;
        }

        if (isDigit (c))
        {
            auto start = i;
            bool isReal = false;
            while (i < n && isDigit (s[i]))
                ++i;
            // A dot makes the number real even with no digits behind it, so 5. is a real 5. A
            // number cannot start with a dot: .5 gives the symbol . and then the number 5.
            if (i < n && s[i] == '.')
            {
                isReal = true;
                ++i;
                while (i < n && isDigit (s[i]))
                    ++i;
            }
            // Without this, 12ab would silently become the number 12 followed by the name ab.
            if (i < n && isNameChar (s[i]))
                return failAt ("a malformed number", line);

            auto digits = juce::String (juce::CharPointer_UTF32 ((const juce::juce_wchar*) s.data() + start), i - start);
            Token t;
            t.kind = Token::Kind::number;
            t.line = line;
            t.text = digits;
            if (isReal)
                t.number = ScriptValue::real (digits.getDoubleValue());
            else
            {
                // The length is tested first, because a long run of digits could overflow the
                // 64-bit conversion and then pass the range test. Leading zeros do not count, so
                // 0000000000007 is accepted as 7.
                auto trimmed = digits.trimCharactersAtStart ("0");
                if (trimmed.length() > 10 || digits.getLargeIntValue() > Operators::maxInteger)
                    return failAt ("the number " + digits + " is beyond the 32-bit range", line);
                t.number = ScriptValue::integer (digits.getLargeIntValue());
            }
            tokens.push_back (t);
            continue;
        }

        if (c == '\'')
        {
            Token t;
            t.kind = Token::Kind::text;
            t.line = line;
            ++i;
            juce::String text;
            for (;;)
            {
                if (i >= n || s[i] == '\n')
                    return failAt ("a text literal is not closed on its line", t.line);
                // Moves past the character as it is read, so the closing quote is consumed as
                // well.
                auto ch = s[i++];
                if (ch == '\'')
                    break;
                if (ch != '\\')
                {
                    if (ch > 127)
                        return failAt ("a character outside ASCII in a text literal (build it with Chr())", line);
                    text += juce::String::charToString (ch);
                    continue;
                }
                // A backslash at the very end of the source gives 0 here, which falls into the
                // default case and is refused.
                auto esc = i < n ? s[i++] : 0;
                switch (esc)
                {
                    case '\'': text += "'"; break;
                    case '\\': text += "\\"; break;
                    case 'n':  text += "\n"; break;
                    case 't':  text += "\t"; break;
                    case 'r':  text += "\r"; break;
                    default:
                        return failAt ("the escape \\" + juce::String::charToString (esc)
                                       + " in a text literal is not known (write \\\\ for a backslash)", line);
                }
            }
            t.text = text;
            tokens.push_back (t);
            continue;
        }

        if (c == '"')
            return failAt ("a double quote in the code: use single-quoted text and Chr(34)", line);

        auto two = juce::String::charToString (c) + juce::String::charToString (peek (1));
        // Has to come before the single characters, or <= would split into < and =. The refused
        // pairs are tested early for the same reason: == would otherwise pass as two = symbols.
        if (two == "!=" || two == "<=" || two == ">=")
        {
            symbol (two);
            i += 2;
            continue;
        }
        static const juce::StringArray refused { "==", "<>", "&&", "||", "++", "+=", "-=", "*=", "/=" };
        if (refused.contains (two))
            return failAt ("the operator " + two + " is not part of the language", line);
        // The pair != was taken above, so a ! that gets this far is not part of it.
        if (c == '!')
            return failAt ("! is not part of the language: write not", line);

        static const juce::String singles ("(){}[],;.:@+-*/%&=<>");
        if (singles.containsChar (c))
        {
            symbol (juce::String::charToString (c));
            ++i;
            continue;
        }

        return failAt ("the character " + juce::String::charToString (c) + " is not part of the language", line);
    }

    Token end;
    end.kind = Token::Kind::end;
    end.line = line;
    tokens.push_back (end);
    return true;
}
} // namespace standin
