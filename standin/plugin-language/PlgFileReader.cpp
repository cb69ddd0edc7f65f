/*
 * Reads a plug-in file in two steps: decode turns its bytes into text, and read turns that text
 * into a tree of entries. Reader does the second step by recursion, one readEntries call per brace
 * level, walking a single position and line counter forward through the characters. isMethodText
 * then tells by its shape whether an entry's data is a method rather than plain text. Failures
 * come back as false with a message, and read also gives the line.
 */
#include "standin/plugin-language/PlgFileReader.h"

namespace standin
{
namespace
{
class Reader
{
public:
    explicit Reader (const juce::String& text)
    {
        // Copied into a vector because peek needs access by index, and indexing a juce::String
        // walks it from the start.
        for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
            chars.push_back (*p);
    }

    bool readFile (std::vector<PlgEntry>& entries)
    {
        skipSpace();
        if (! accept ('{'))
            return fail ("the file does not begin with '{'");
        if (! readEntries (entries, 0))
            return false;
        skipSpace();
        if (pos < chars.size())
            return fail ("text after the file's closing '}'");
        return true;
    }

    // Meaningful only after readFile has returned false.
    juce::String error;
    int errorLine = 0;

private:
    static bool isLabelChar (juce::juce_wchar c)
    {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    }

    // Gives 0 past the end, which matches no label character, quote or brace. The scanning code
    // can therefore look ahead without testing the size.
    juce::juce_wchar peek (size_t ahead = 0) const { return pos + ahead < chars.size() ? chars[pos + ahead] : 0; }

    // Each move goes through here so that the line number stays right. Only '\n' counts, so "\r\n"
    // is one line. There must be a character left at pos.
    void advance()
    {
        if (chars[pos] == '\n')
            ++line;
        ++pos;
    }

    void skipSpace()
    {
        while (pos < chars.size() && (chars[pos] == ' ' || chars[pos] == '\t' || chars[pos] == '\r' || chars[pos] == '\n'))
            advance();
    }

    bool accept (juce::juce_wchar c)
    {
        if (peek() != c)
            return false;
        advance();
        return true;
    }

    bool fail (const juce::String& message)
    {
        error = message;
        errorLine = line;
        return false;
    }

    // Entries until the closing brace of this level.
    bool readEntries (std::vector<PlgEntry>& entries, int depth)
    {
        // The file's own braces are level 0. The limit keeps the recursion from exhausting the
        // stack.
        if (depth > 50)
            return fail ("entries nested too deeply");
        for (;;)
        {
            skipSpace();
            if (pos >= chars.size())
                return fail ("the file ends before its closing '}'");
            if (accept ('}'))
                return true;

            PlgEntry entry;
            entry.line = line;
            // A label ends at the first other character and needs no separator: in `a "x" b { }`
            // the entry a has data and b has children. Repeated labels are kept as separate
            // entries in file order.
            while (isLabelChar (peek()))
            {
                entry.label += juce::String::charToString (peek());
                advance();
            }
            if (entry.label.isEmpty())
                return fail ("expected an entry name, found '" + juce::String::charToString (peek()) + "'");

            skipSpace();
            if (peek() == '"')
            {
                // Distinguishes an entry with empty data from one with no data at all.
                entry.hasData = true;
                entry.dataLine = line;
                advance();
                if (! readData (entry.data))
                    return false;
                skipSpace();
            }
            if (accept ('{'))
            {
                if (! readEntries (entry.children, depth + 1))
                    return false;
            }
            entries.push_back (std::move (entry));
        }
    }

    // Starts just after the opening quote. A doubled quote stands for one quote in the data, so
    // "a""b" yields a"b. Line breaks inside the quotes are kept.
    bool readData (juce::String& data)
    {
        auto startLine = line;
        juce::MemoryOutputStream out;
        // "" right after the opening quote, followed by anything but a quote, is empty data.
        if (peek() == '"' && peek (1) != '"')
        {
            advance();
            data = {};
            return true;
        }
        for (;;)
        {
            if (pos >= chars.size())
            {
                // Set by hand rather than through fail, which would report the end of the file.
                // The line of the opening quote is where the entry can be found.
                errorLine = startLine;
                error = "a quoted entry is not closed";
                return false;
            }
            auto c = peek();
            advance();
            if (c == '"')
            {
                if (peek() == '"')
                {
                    advance();
                    out << "\"";
                    continue;
                }
                data = out.toString();
                return true;
            }
            out << juce::String::charToString (c);
        }
    }

    std::vector<juce::juce_wchar> chars;
    size_t pos = 0;
    int line = 1;
};
} // namespace

bool PlgFileReader::decode (const juce::MemoryBlock& bytes, juce::String& text, juce::String& error)
{
    auto* b = static_cast<const unsigned char*> (bytes.getData());
    auto size = bytes.getSize();

    // The first two bytes give the byte order: ff fe is little-endian, fe ff big-endian. The size
    // is tested first so that shorter files are not read past their end.
    if (size >= 2 && ((b[0] == 0xff && b[1] == 0xfe) || (b[0] == 0xfe && b[1] == 0xff)))
    {
        bool little = b[0] == 0xff;
        if (size % 2 != 0)
        {
            error = "a UTF-16 file with an odd number of bytes";
            return false;
        }
        std::vector<juce::juce_wchar> units;
        for (size_t i = 2; i + 1 < size; i += 2)
        {
            auto unit = little ? (juce::juce_wchar) (b[i] | (b[i + 1] << 8)) : (juce::juce_wchar) ((b[i] << 8) | b[i + 1]);
            units.push_back (unit);
        }
        // Join surrogate pairs.
        juce::String result;
        for (size_t i = 0; i < units.size(); ++i)
        {
            auto u = units[i];
            // Characters above 0xffff come as two units. For d83d de00 the sum is 0x10000 + (0x3d
            // << 10) + 0x200 = 0x1f600. The extra ++i skips the second unit.
            if (u >= 0xd800 && u < 0xdc00 && i + 1 < units.size() && units[i + 1] >= 0xdc00 && units[i + 1] < 0xe000)
            {
                u = 0x10000 + ((u - 0xd800) << 10) + (units[i + 1] - 0xdc00);
                ++i;
            }
            result += juce::String::charToString (u);
        }
        text = result;
        return true;
    }

    // The byte loop below would refuse this mark as well, but only by naming its first byte.
    if (size >= 3 && b[0] == 0xef && b[1] == 0xbb && b[2] == 0xbf)
    {
        error = "a UTF-8 byte-order mark (the host reads UTF-16 with a byte-order mark, or ASCII)";
        return false;
    }

    for (size_t i = 0; i < size; ++i)
    {
        // Zero bytes are refused along with non-ASCII ones, which also catches UTF-16 text that
        // lacks its mark: there "A" is stored as 41 00.
        if (b[i] >= 0x80 || b[i] == 0)
        {
            error = "the byte " + juce::String (b[i]) + " at offset " + juce::String ((int) i)
                  + " in a file without byte-order mark (keep scripts ASCII)";
            return false;
        }
    }
    // Only bytes 1 to 127 get this far, and ASCII reads the same as UTF-8.
    text = juce::String::fromUTF8 (static_cast<const char*> (bytes.getData()), (int) size);
    return true;
}

// On failure, entries may already hold what was read before the error.
bool PlgFileReader::read (const juce::String& text, std::vector<PlgEntry>& entries, juce::String& error, int& errorLine)
{
    Reader reader (text);
    if (reader.readFile (entries))
        return true;
    error = reader.error;
    errorLine = reader.errorLine;
    return false;
}

// Checks only the outline: "(", name characters, the first ")", then "{" and a final "}". "(a, b)
// { }" passes and "(a.b) { }" does not. "(a b) { }" passes too, and it is left to the parser to
// refuse it.
bool PlgFileReader::isMethodText (const juce::String& data)
{
    auto t = data.trim();
    if (! t.startsWithChar ('(') || ! t.endsWithChar ('}'))
        return false;
    auto close = t.indexOfChar (')');
    if (close < 0)
        return false;
    if (! t.substring (1, close).containsOnly ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_, \t\r\n"))
        return false;
    return t.substring (close + 1).trimStart().startsWithChar ('{');
}
} // namespace standin
