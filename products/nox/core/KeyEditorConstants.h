#pragma once

#include <juce_graphics/juce_graphics.h>

namespace nox
{
// Fixed values of the key editor's look shared by its parts and the main tool's services.
struct KeyEditorConstants
{
    // The background of a track whose instrument nothing recognises.
    static inline const juce::Colour defaultTrackColor { 0xffdd240b };
};
} // namespace nox
