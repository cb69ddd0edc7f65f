#pragma once

#include "engine/gfx/FontStyle.h"

#include <juce_graphics/juce_graphics.h>

namespace gfx
{
// A new font for the style: family, style name and point height from the application's
// table. Nothing is cached; every call builds a new font.
juce::Font getFont (FontStyle style);

void setFont (juce::Graphics& g, FontStyle style);
} // namespace gfx
