#include "engine/gfx/Numbers.h"

namespace gfx
{
int stringToInt (juce::String text)
{
    return text.getIntValue();
}

float stringToDouble (juce::String text)
{
    auto p = text.getCharPointer();
    return (float) juce::CharacterFunctions::readDoubleValue (p);
}
} // namespace gfx
