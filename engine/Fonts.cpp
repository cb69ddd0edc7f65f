#include "engine/Fonts.h"

#include "EmbeddedResources.h"

juce::Font Fonts::getRoundsBlack()
{
    // A function-local static: made once, thread-safe, released at program exit.
    static const juce::Typeface::Ptr typeface = juce::Typeface::createSystemTypefaceFor (
        embedded::resources::DisplayFace_ttf, embedded::resources::DisplayFace_ttfSize);
    return juce::Font (typeface);
}
