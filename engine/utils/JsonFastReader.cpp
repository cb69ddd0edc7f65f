#include "engine/utils/JsonFastReader.h"

#include <simdjson.h>

#include <optional>
#include <string_view>
#include <unordered_map>

namespace JsonFastReader
{
namespace fast_reader_detail
{
namespace od = simdjson::ondemand;

// The framework reads an integer part into 64 bits: from 19 digits on it overflows, and the
// careful path rewrites such numbers. Its exponent reading is safe up to four digits.
constexpr size_t longestIntegerPart = 18;
constexpr size_t longestExponent = 4;

bool isAsciiDigit (char c) { return c >= '0' && c <= '9'; }

std::string_view withoutTrailingBlanks (std::string_view token)
{
    while (! token.empty() && (token.back() == ' ' || token.back() == '\t' || token.back() == '\n' || token.back() == '\r'))
        token.remove_suffix (1);
    return token;
}

// A number token as the framework's parser reads it: an int when the magnitude is below 2^31,
// a 64-bit integer up to 18 digits, and the framework's own double reading (of the digits
// after the minus, then negated) when there is a fraction or an exponent. False for anything
// outside strict JSON's number grammar or the safe lengths.
bool readNumber (std::string_view token, juce::var& out)
{
    const auto n = token.size();
    size_t i = 0;
    const bool negative = n > 0 && token[0] == '-';
    if (negative)
        ++i;

    const auto digitsStart = i;
    if (i >= n || ! isAsciiDigit (token[i]))
        return false;
    if (token[i] == '0')
        ++i;
    else
        while (i < n && isAsciiDigit (token[i]))
            ++i;
    const auto integerDigits = i - digitsStart;

    bool fractionOrExponent = false;
    if (i < n && token[i] == '.')
    {
        const auto start = ++i;
        while (i < n && isAsciiDigit (token[i]))
            ++i;
        if (i == start)
            return false;
        fractionOrExponent = true;
    }

    if (i < n && (token[i] == 'e' || token[i] == 'E'))
    {
        ++i;
        if (i < n && (token[i] == '+' || token[i] == '-'))
            ++i;
        const auto start = i;
        while (i < n && isAsciiDigit (token[i]))
            ++i;
        if (i == start || i - start > longestExponent)
            return false;
        fractionOrExponent = true;
    }

    if (i != n || integerDigits > longestIntegerPart)
        return false;

    if (fractionOrExponent)
    {
        auto digits = juce::CharPointer_UTF8 (token.data() + digitsStart);
        const auto value = juce::CharacterFunctions::readDoubleValue (digits);
        out = negative ? -value : value;
        return true;
    }

    juce::int64 magnitude = 0;
    for (auto k = digitsStart; k < n; ++k)
        magnitude = magnitude * 10 + (token[k] - '0');
    const auto value = negative ? -magnitude : magnitude;
    out = (magnitude >> 31) != 0 ? juce::var (value) : juce::var ((int) value);
    return true;
}

// The text of a string whose opening quote is at `quote` and whose content is `body`: the bytes
// as they are when nothing is escaped, else the framework's own unescaping (which refuses what
// it cannot read, such as an escaped NUL).
bool readString (const char* quote, std::string_view body, juce::String& out)
{
    if (body.find ('\\') == std::string_view::npos)
    {
        out = juce::String::fromUTF8 (body.data(), (int) body.size());
        return true;
    }

    auto text = juce::String::CharPointerType (quote);
    juce::var unescaped;
    if (juce::JSON::parseQuotedString (text, unescaped).failed())
        return false;
    out = unescaped.toString();
    return true;
}

// The content of the string that starts after `start` (just past its opening quote).
std::string_view stringBody (const char* start)
{
    size_t i = 0;
    while (start[i] != '"')
        i += start[i] == '\\' ? 2 : 1;
    return { start, i };
}

class Reader
{
public:
    explicit Reader (int maxDepthToUse) : maxDepth (maxDepthToUse) {}

    bool readValue (od::value& v, int depth, juce::var& out)
    {
        od::json_type type {};
        if (v.type().get (type) != simdjson::SUCCESS)
            return false;

        switch (type)
        {
            case od::json_type::object:
            {
                od::object object;
                return v.get_object().get (object) == simdjson::SUCCESS && readObject (object, depth + 1, out);
            }
            case od::json_type::array:
            {
                od::array array;
                return v.get_array().get (array) == simdjson::SUCCESS && readArray (array, depth + 1, out);
            }
            case od::json_type::number:
            {
                return readNumber (withoutTrailingBlanks (v.raw_json_token()), out);
            }
            case od::json_type::string:
            {
                const auto token = withoutTrailingBlanks (v.raw_json_token());
                if (token.size() < 2 || token.front() != '"' || token.back() != '"')
                    return false;
                juce::String text;
                if (! readString (token.data(), token.substr (1, token.size() - 2), text))
                    return false;
                out = std::move (text);
                return true;
            }
            case od::json_type::boolean:
            {
                bool flag = false;
                if (v.get_bool().get (flag) != simdjson::SUCCESS)
                    return false;
                out = flag;
                return true;
            }
            case od::json_type::null:
            {
                bool isNull = false;
                if (v.is_null().get (isNull) != simdjson::SUCCESS || ! isNull)
                    return false;
                out = juce::var();
                return true;
            }
        }

        return false;
    }

private:
    bool readObject (od::object& object, int depth, juce::var& out)
    {
        if (depth > maxDepth)
            return false;

        auto* dynamicObject = new juce::DynamicObject();
        out = juce::var (dynamicObject);
        auto& properties = dynamicObject->getProperties();

        for (auto field : object)
        {
            if (field.error() != simdjson::SUCCESS)
                return false;

            const auto* keyStart = field.value_unsafe().key().raw();
            juce::Identifier name;
            if (! nameOf (keyStart, name))
                return false;

            juce::var value;
            if (! readValue (field.value_unsafe().value(), depth, value))
                return false;
            properties.set (name, std::move (value));
        }

        return true;
    }

    bool readArray (od::array& array, int depth, juce::var& out)
    {
        if (depth > maxDepth)
            return false;

        juce::Array<juce::var> items;
        for (auto element : array)
        {
            od::value v;
            if (element.get (v) != simdjson::SUCCESS)
                return false;
            juce::var item;
            if (! readValue (v, depth, item))
                return false;
            items.add (std::move (item));
        }

        out = juce::var (std::move (items));
        return true;
    }

    // The property name whose text starts at keyStart, each distinct name made an identifier
    // once (making one takes a lock and a look-up in the framework's pool).
    bool nameOf (const char* keyStart, juce::Identifier& name)
    {
        const auto body = stringBody (keyStart);
        if (const auto known = names.find (body); known != names.end())
        {
            name = known->second;
            return true;
        }

        juce::String text;
        if (! readString (keyStart - 1, body, text) || text.isEmpty())
            return false;

        name = juce::Identifier (text);
        names.emplace (body, name);
        return true;
    }

    const int maxDepth;
    // Keyed by the raw text of the name, which stays in the parser's copy of the text.
    std::unordered_map<std::string_view, juce::Identifier> names;
};
} // namespace fast_reader_detail

bool read (const char* data, size_t size, int maxDepth, juce::var& result)
{
    using namespace fast_reader_detail;

    // Nearly every reply is small: those share one parser per thread, sparing an allocation
    // of its buffers each time. A large one (a whole score) gets a parser of its own, since
    // its buffers, several times the text, are not worth keeping for the next reply.
    constexpr size_t largestTextForKeptParser = 1 << 20;
    thread_local od::parser kept;
    std::optional<od::parser> own;
    auto& parser = size <= largestTextForKeptParser ? kept : own.emplace();

    const simdjson::padded_string text (data, size);
    od::document document;
    if (parser.iterate (text).get (document) != simdjson::SUCCESS)
        return false;

    // The framework's parser wants an object or an array at the top.
    od::json_type type {};
    if (document.type().get (type) != simdjson::SUCCESS || (type != od::json_type::object && type != od::json_type::array))
        return false;

    od::value root;
    if (document.get_value().get (root) != simdjson::SUCCESS)
        return false;

    juce::var value;
    Reader reader (maxDepth);
    if (! reader.readValue (root, 0, value))
        return false;

    // The framework reads no further than the value; text after it is for the careful path.
    const char* after = nullptr;
    if (document.current_location().get (after) != simdjson::OUT_OF_BOUNDS)
        return false;

    result = std::move (value);
    return true;
}
} // namespace JsonFastReader
