#include "engine/utils/JsonText.h"

#include "engine/utils/JsonFastReader.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace JsonText
{
namespace
{
constexpr size_t longestSafeIntegerPart = 18;
// The framework's reading of an exponent overflows from ten digits on; four cover every double.
constexpr size_t longestSafeExponent = 4;

bool isDigit (juce::juce_wchar c) { return c >= '0' && c <= '9'; }

// The characters as the framework's parser reads them, one by one up to the first NUL.
std::u32string charactersOf (const juce::String& text)
{
    std::u32string characters;
    for (auto p = text.getCharPointer(); ! p.isEmpty();)
        characters += (char32_t) p.getAndAdvance();
    return characters;
}

// The end of the number starting at i: digits, a fraction, an exponent.
size_t endOfNumber (const std::u32string& s, size_t i, size_t& integerDigits, size_t& exponentDigits)
{
    exponentDigits = 0;
    const auto start = i;
    while (i < s.size() && isDigit (s[i]))
        ++i;
    integerDigits = i - start;

    if (i < s.size() && s[i] == '.')
        for (++i; i < s.size() && isDigit (s[i]);)
            ++i;

    if (i < s.size() && (s[i] == 'e' || s[i] == 'E'))
    {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            ++i;
        for (; i < s.size() && isDigit (s[i]); ++i)
            ++exponentDigits;
    }

    return i;
}

// The number in a form the framework reads as a double: a digit, a point, more digits, an
// exponent. Locale-free both ways.
std::u32string asDouble (const std::u32string& number)
{
    const std::string ascii (number.begin(), number.end());
    double value = 0.0;
    const auto read = std::from_chars (ascii.data(), ascii.data() + ascii.size(), value);

    // Out of range is too small for a negative exponent, too large otherwise.
    if (read.ec == std::errc::result_out_of_range)
        value = ascii.find_first_of ("eE") != std::string::npos && ascii.find ('-') != std::string::npos ? 0.0 : std::numeric_limits<double>::max();
    else if (! std::isfinite (value))
        value = std::numeric_limits<double>::max();

    char buffer[40];
    const auto written = std::to_chars (buffer, buffer + sizeof (buffer), value, std::chars_format::scientific, 17);
    return std::u32string (buffer, written.ptr);
}

// The text with every overlong number rewritten; false when it nests too deeply or holds a
// minus that starts no number. The text is
// walked character by character as the framework's parser walks it, so that a string ends
// where the parser ends it, whatever bytes the text was made of.
bool prepare (const std::u32string& in, std::u32string& out)
{
    out.clear();
    out.reserve (in.size());
    int depth = 0;
    char32_t quote = 0; // the quote of the string being read, 0 outside strings

    for (size_t i = 0; i < in.size();)
    {
        const auto c = in[i];

        if (quote != 0)
        {
            out += c;
            if (c == '\\' && i + 1 < in.size())
                out += in[++i];
            else if (c == quote)
                quote = 0;
            ++i;
            continue;
        }

        // The framework's parser takes single-quoted strings too.
        if (c == '"' || c == '\'')
            quote = c;
        else if (c == '[' || c == '{')
        {
            if (++depth > maxDepth)
                return false;
        }
        else if (c == ']' || c == '}')
            --depth;
        else if (c == '-')
        {
            // The parser takes whatever follows a minus (after blanks) as the first digit:
            // anything but a digit there is no number, and would be read as a huge one.
            auto next = i + 1;
            while (next < in.size() && juce::CharacterFunctions::isWhitespace ((juce::juce_wchar) in[next]))
                ++next;
            if (next >= in.size() || ! isDigit (in[next]))
                return false;
        }
        else if (isDigit (c))
        {
            size_t integerDigits = 0, exponentDigits = 0;
            const auto end = endOfNumber (in, i, integerDigits, exponentDigits);
            const auto number = in.substr (i, end - i);
            const bool overflows = integerDigits > longestSafeIntegerPart || exponentDigits > longestSafeExponent;
            out += overflows ? asDouble (number) : number;
            i = end;
            continue;
        }

        out += c;
        ++i;
    }

    return true;
}
} // namespace

juce::Result parse (const juce::String& text, juce::var& result)
{
    // Most replies are strict JSON, read fast; the rest (and every error) takes the careful
    // path below, so what they give and say stays the same.
    if (JsonFastReader::read (text.toRawUTF8(), text.getNumBytesAsUTF8(), maxDepth, result))
        return juce::Result::ok();

    std::u32string prepared;

    if (! prepare (charactersOf (text), prepared))
    {
        result = juce::var();
        return juce::Result::fail ("JSON nested too deeply");
    }

    return juce::JSON::parse (juce::String (juce::CharPointer_UTF32 (reinterpret_cast<const juce::juce_wchar*> (prepared.c_str()))), result);
}

juce::String textFromBytes (const void* data, size_t size)
{
    const auto* bytes = static_cast<const char*> (data);
    if (size == 0 || size > (size_t) std::numeric_limits<int>::max() || ! juce::CharPointer_UTF8::isValidString (bytes, (int) size))
        return {};
    return juce::String::fromUTF8 (bytes, (int) size);
}

juce::var parse (const juce::String& text)
{
    juce::var result;
    return parse (text, result).wasOk() ? result : juce::var();
}
} // namespace JsonText
