/*
 * Converts apply targets to and from their texts, with AllStaves as the fallback both ways.
 */
#include "products/wdk/ApplyTarget.h"

namespace wdk
{
ApplyTarget::Value ApplyTarget::fromString (const juce::String& text)
{
    return text == "SelectedStaves" ? SelectedStaves : AllStaves;
}

juce::String ApplyTarget::toString (int value)
{
    return value == SelectedStaves ? "SelectedStaves" : "AllStaves";
}
} // namespace wdk
