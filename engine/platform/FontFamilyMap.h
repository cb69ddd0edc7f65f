#pragma once

#include <juce_graphics/juce_graphics.h>

namespace platform
{
// The font families the windows ask for by name ("Tahoma", "Helvetica Neue", "Consolas")
// are not on this system, and a font on a missing family draws no glyphs at all here.
// This map names an installed family of a similar look in their place.
class FontFamilyMap
{
public:
    // The family to build a font on: the family itself when it is installed, otherwise
    // its installed stand-in, otherwise the system's default sans-serif (or monospaced)
    // family, which the font system always resolves to an installed face.
    static juce::String resolve (const juce::String& family);

    // The chosen stand-in of a family, or an empty text for a family without one.
    static juce::String getStandIn (const juce::String& family);

    static bool isInstalled (const juce::String& family);

    // A family name as a font asks for it, which may be a list as in SVG and CSS ("Arial,
    // Helvetica, sans-serif"): the first family of the list that is installed or has an
    // installed stand-in, a generic name as the system's default of that kind, and the default
    // sans-serif family when nothing in the list is found. A single family with a stand-in
    // resolves as above; any other single name stays as it is.
    static juce::String resolveList (const juce::String& families);
};
} // namespace platform
