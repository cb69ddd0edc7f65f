#pragma once

#include "products/nox/model/Poser.h"

namespace nox
{
// A stretch of the score from one poser to another; written "start|end".
class Region
{
public:
    Region() = default;
    Region (Poser start, Poser end);

    // Splits at "|"; a missing piece gives a clear poser.
    static Region fromString (juce::StringRef text);
    juce::String toString() const;

    Poser start;
    Poser end;
};
} // namespace nox
