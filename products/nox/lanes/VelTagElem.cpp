/*
 * Places and draws the value label of a velocity lane. Setting the position and text only stores
 * them; changing the visibility is what repaints, and it repaints the whole lane, so the label's
 * former place is redrawn too. The bounds are worked out anew on each call.
 */
#include "products/nox/lanes/VelTagElem.h"

#include "engine/gfx/FontTable.h"
#include "products/nox/lanes/VelLane.h"

namespace nox::ve
{
VelTagElem::VelTagElem (VelLane& lane)
    : LaneElem (lane), velLane (lane)
{
    poser.clear();
}

void VelTagElem::setPoserAndLabel (Poser p, float laneHeight, float margin, int value)
{
    poser = p;
    // With a lane height of 100 and a margin of 9, 127 gives 0, 64 about 40.7 and 0 gives 82.
    tagY = static_cast<float> (127 - value) / 127.0f * (laneHeight - 2.0f * margin);
    label = juce::String (value);
}

void VelTagElem::setVisible (bool shouldBeVisible)
{
    visible = shouldBeVisible;
    velLane.repaint();
}

juce::Rectangle<float> VelTagElem::viewBounds() const
{
    if (! visible)
        return {};

    const auto x = velLane.poserToViewX (poser) - width / 2.0f;
    auto y = static_cast<float> (juce::roundToInt (tagY - height));

    // Without room above, the tag drops below: for 127, tagY is 0, so y goes from -16 to 16.
    if (y < 0.0f)
        y = tagY + height;

    const juce::Rectangle<float> area (static_cast<float> (juce::roundToInt (x)), static_cast<float> (juce::roundToInt (y)),
                                       width, height);
    return area.constrainedWithin (velLane.getLocalBounds().toFloat());
}

void VelTagElem::paint (juce::Graphics& g)
{
    if (! visible)
        return;

    const auto area = viewBounds();
    g.setColour (juce::Colour (0x99ffffff));
    g.fillRoundedRectangle (area, 3.0f);

    g.setColour (textColour);
    gfx::setFont (g, gfx::fontStyle (13));
    g.drawText (label, area, juce::Justification::centred, true);
}
} // namespace nox::ve
