#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace gfx
{
// Places a drawing read from SVG so that its whole view box, margins included, fits the area
// (centred, proportions kept): the artwork's own placement inside its box survives, where
// fitting the drawn shapes alone would blow them up to the area's edges. A drawing without a
// view box is fitted by its shapes.
void fitDrawingTo (juce::Drawable& drawing, juce::Rectangle<float> area);
} // namespace gfx
