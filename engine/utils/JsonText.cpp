#include "engine/utils/JsonText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace JsonText
{
namespace
{
constexpr size_t longestSafeIntegerPart = 18;

bool isDigit (char c) { return c >= '0' && c <= '9'; }

// The end of the number starting at i: digits, a fraction, an exponent.
size_t endOfNumber (const std::string& s, size_t i, size_t& integerDigits)
{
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
        while (i < s.size() && isDigit (s[i]))
            ++i;
    }

    return i;
}

// The number in a form the framework reads as a double: a digit, a point, more digits, an
// exponent. Locale-free both ways.
std::string asDouble (const std::string& number)
{
    double value = 0.0;
    const auto read = std::from_chars (number.data(), number.data() + number.size(), value);

    if (read.ec == std::errc::result_out_of_range || ! std::isfinite (value))
        value = std::numeric_limits<double>::max();

    char buffer[40];
    const auto written = std::to_chars (buffer, buffer + sizeof (buffer), value, std::chars_format::scientific, 17);
    return std::string (buffer, written.ptr);
}

// The text with every overlong number rewritten; false when it nests too deeply.
bool prepare (const std::string& in, std::string& out)
{
    out.clear();
    out.reserve (in.size());
    int depth = 0;
    bool inString = false;

    for (size_t i = 0; i < in.size();)
    {
        const char c = in[i];

        if (inString)
        {
            out += c;
            if (c == '\\' && i + 1 < in.size())
                out += in[++i];
            else if (c == '"')
                inString = false;
            ++i;
            continue;
        }

        if (c == '"')
            inString = true;
        else if (c == '[' || c == '{')
        {
            if (++depth > maxDepth)
                return false;
        }
        else if (c == ']' || c == '}')
            --depth;
        else if (isDigit (c))
        {
            size_t integerDigits = 0;
            const auto end = endOfNumber (in, i, integerDigits);
            const auto number = in.substr (i, end - i);
            out += integerDigits > longestSafeIntegerPart ? asDouble (number) : number;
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
    std::string prepared;

    if (! prepare (text.toStdString(), prepared))
    {
        result = juce::var();
        return juce::Result::fail ("JSON nested too deeply");
    }

    return juce::JSON::parse (juce::String::fromUTF8 (prepared.data(), (int) prepared.size()), result);
}

juce::var parse (const juce::String& text)
{
    juce::var result;
    return parse (text, result).wasOk() ? result : juce::var();
}
} // namespace JsonText
