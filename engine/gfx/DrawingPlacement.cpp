/*
 * Fits a drawing by setting its transform, which replaces the earlier one, so repeated fits do not
 * add up.
 */
#include "engine/gfx/DrawingPlacement.h"

namespace gfx
{
void fitDrawingTo (juce::Drawable& drawing, juce::Rectangle<float> area)
{
    const auto placement = juce::RectanglePlacement (juce::RectanglePlacement::centred);
    // Other kinds of drawable get an empty box and so take the fallback below.
    const auto* composite = dynamic_cast<juce::DrawableComposite*> (&drawing);
    const auto box = composite != nullptr ? composite->getContentArea() : juce::Rectangle<float>();

    if (box.isEmpty() || area.isEmpty())
    {
        drawing.setTransformToFit (area, placement);
        return;
    }

    drawing.setTransform (placement.getTransformToFit (box, area));
}
} // namespace gfx
