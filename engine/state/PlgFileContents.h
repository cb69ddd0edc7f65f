#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>

// One score-side script compiled into the program, gzip-compressed.
struct PlgFileContents
{
    const void* data = nullptr;
    std::size_t size = 0;

    // Inflates the script to its text, anew at every call. Damaged data gives whatever the
    // stream delivers, possibly an empty text.
    juce::String get() const;
};
