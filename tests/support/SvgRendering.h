#pragma once

#include <juce_graphics/juce_graphics.h>

namespace quill::test
{
// The SVG text drawn by librsvg's converter on white at `zoom` times its size; an invalid
// image when the converter fails.
juce::Image renderSvgWithRsvg (const juce::String& svg, int zoom);

// The image turned a quarter turn counter-clockwise (a 270-degree turn clockwise).
juce::Image turnBy270Degrees (const juce::Image& image);
} // namespace quill::test
