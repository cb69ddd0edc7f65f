#pragma once

#include <juce_core/juce_core.h>

namespace engine
{
// The engine script "Ombra.plg", compiled into the program.
class EnginePlgContents
{
public:
    static juce::String getEnginePlgContents();
};
} // namespace engine
