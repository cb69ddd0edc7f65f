#pragma once

#include <juce_graphics/juce_graphics.h>

// The display typeface compiled into the application.
class Fonts
{
public:
    // A font on the embedded rounded display face at the default height. The typeface is
    // made from the embedded data on the first call (once, even when two threads ask at
    // the same moment) and kept until the framework shuts down at the end of the program.
    static juce::Font getRoundsBlack();
};
