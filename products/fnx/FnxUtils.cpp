#include "products/fnx/FnxUtils.h"

namespace fnx
{
juce::String FnxUtils::stemNameFromShortNameList (const juce::String& shortNames)
{
    auto parts = juce::StringArray::fromTokens (shortNames, "|", "");
    for (auto& part : parts)
        part = part.removeCharacters (".").replace (" ", "-");
    return juce::File::createLegalFileName (parts.joinIntoString ("_"));
}
} // namespace fnx
