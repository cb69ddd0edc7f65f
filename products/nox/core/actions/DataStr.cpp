/*
 * Builds the data strings of the requests and wraps them as the action's argument.
 */
#include "products/nox/core/actions/DataStr.h"

#include <charconv>

namespace nox::actions
{
void setArgWithDataStr (WebSocketAction& action, juce::StringRef dataStr)
{
    auto* object = new juce::DynamicObject();
    object->setProperty ("dataStr", juce::String (dataStr));
    // The var holds a counted reference to the object and frees it with the last one.
    action.setArg (juce::var (object));
}

juce::String escapeDataStrText (juce::StringRef text)
{
    juce::String escaped;
    escaped.preallocateBytes (text.length() + 16);

    for (auto p = text.text; ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();
        // One pass over the source, so a "%" just written is not escaped again: "a,b%" becomes
        // "a%2Cb%25".
        switch (c)
        {
            case '%': escaped << "%25"; break;
            case ',': escaped << "%2C"; break;
            case ':': escaped << "%3A"; break;
            case ';': escaped << "%3B"; break;
            case '|': escaped << "%7C"; break;
            default: escaped << juce::String::charToString (c); break;
        }
    }

    return escaped;
}
void appendDecimal (std::string& text, int value)
{
    // The longest int, "-2147483648", takes 11 characters; to_chars adds no terminator, hence the
    // end pointer.
    char digits[16];
    const auto end = std::to_chars (digits, digits + sizeof (digits), value).ptr;
    text.append (digits, end);
}
} // namespace nox::actions
