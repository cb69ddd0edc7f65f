#include "engine/gfx/Numbers.h"

#include "engine/utils/LeadingInt.h"

namespace gfx
{
int stringToInt (juce::String text)
{
    return LeadingInt::clamped (text);
}

float stringToDouble (juce::String text)
{
    auto p = text.getCharPointer();
    return (float) juce::CharacterFunctions::readDoubleValue (p);
}
} // namespace gfx
