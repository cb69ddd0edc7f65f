#pragma once

#include "products/izt/AccidentalGroup.h"
#include "products/izt/SvgSprite.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace izt
{
// Draws an accidental group as one sprite: the accidentals side by side, each scaled to its
// own height, their hot spots on the note's centre line (y = 0 before the sprite is moved to
// its origin). Over a note on a line the small plus and minus signs sit half a space higher.
class AccidentalGroupSvgBuilder
{
public:
    enum class CenteringMode
    {
        SpaceBased = 0,
        LineBased = 1,
    };

    SvgSprite build (const AccidentalGroup& group, CenteringMode mode);
    void appendAccidental (Accidental accidental);

    // The outline of an icon without its invisible frames.
    static juce::Path extractPathFromSvg (const juce::String& svgDocument);
    static void collectPathsFromDrawable (const juce::Drawable& drawable, juce::Path& out);
    // SVG path data with every number written with that many decimals, whatever the locale.
    static juce::String pathToSvg (const juce::Path& path, int decimals);

private:
    juce::Path outline;
    float cursor = 0.0f;
    float gap = 4.0f;
    CenteringMode mode = CenteringMode::SpaceBased;
};
} // namespace izt
