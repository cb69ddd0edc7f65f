/*
 * Two stateless helpers: one turns instrument names into a stem name, the other makes a horizontal
 * gradient.
 */
#include "products/fnx/FnxUtils.h"

namespace fnx
{
juce::String FnxUtils::stemNameFromShortNameList (const juce::String& shortNames)
{
    // With no quote characters given, a quotation mark cannot shield a "|" from splitting.
    auto parts = juce::StringArray::fromTokens (shortNames, "|", "");
    for (auto& part : parts)
        part = part.removeCharacters (".").replace (" ", "-");
    return juce::File::createLegalFileName (parts.joinIntoString ("_"));
}

juce::ColourGradient FnxUtils::getGrayGradient (float width)
{
    return juce::ColourGradient (juce::Colour (0xff666666), 0.0f, 0.0f, juce::Colour (0xff333333), width, 0.0f, false);
}
} // namespace fnx
