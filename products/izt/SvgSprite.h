#pragma once

#include <juce_core/juce_core.h>

namespace izt
{
// An accidental group drawn as an SVG document, with its size and the distance from its top
// edge down to the note's centre line, in host units of 1/32 space.
class SvgSprite
{
public:
    SvgSprite() = default;
    SvgSprite (juce::String svgContent, float centerYSpc, float heightSpc, float widthSpc);

    // {"svgContent", "centerYSpc", "heightSpc", "widthSpc"} in this order.
    juce::var toVar() const;

    juce::String svgContent;
    float centerYSpc = 0.0f;
    float heightSpc = 0.0f;
    float widthSpc = 0.0f;
};
} // namespace izt
