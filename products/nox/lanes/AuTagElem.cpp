/*
 * Places and draws a small label over one node of an automation lane. The setters store the node,
 * label, colour, width and hot spot, and viewBounds() derives from them the rectangle that
 * painting and setVisible() use. Changes of visibility, hover and editing ask the lane to repaint;
 * the plain data setters do not, so their caller must see to a repaint.
 */
#include "products/nox/lanes/AuTagElem.h"

#include "engine/gfx/FontTable.h"
#include "products/nox/lanes/AuLane.h"

namespace nox::au
{
AuTagElem::AuTagElem (AuLane& lane)
    : LaneElem (lane), auLane (lane)
{
    poser.clear();
}

juce::Rectangle<float> AuTagElem::viewBounds() const
{
    if (! visible)
        return {};

    const auto left = auLane.poserToViewX (poser) - viewWidth / 2.0f;
    auto top = static_cast<float> (juce::roundToInt (hotSpotViewY - height));

    // With the hot spot at y 10 the tag would start at -6, so it starts at 26 instead, leaving a
    // gap under the node.
    if (top < 0.0f)
        top = hotSpotViewY + height;

    const juce::Rectangle<float> area (left, top, static_cast<float> (juce::roundToInt (viewWidth)), height);
    return area.constrainedWithin (auLane.getLocalBounds().toFloat());
}

void AuTagElem::paint (juce::Graphics& g)
{
    if (! visible)
        return;

    const auto area = viewBounds();
    const bool strong = hover || editing;
    g.setColour (strong ? colour : juce::Colour (0x99ffffff));
    g.fillRoundedRectangle (area, 3.0f);

    g.setColour (strong ? juce::Colours::white : colour);
    gfx::setFont (g, gfx::fontStyle (13));
    g.drawText (label, area, juce::Justification::centred, true);
}

void AuTagElem::setVisible (bool shouldBeVisible)
{
    if (visible == shouldBeVisible)
        return;

    // Only the tag's own area changes: where it shows after, or where it showed before.
    const auto before = viewBounds();
    // The bounds are empty while hidden, so they must be read on both sides of this switch.
    visible = shouldBeVisible;
    auLane.requestRepaint (before);
    auLane.requestRepaint (viewBounds());
}

void AuTagElem::setPoser (const Poser& p)
{
    poser = p;
}

void AuTagElem::setLabel (const juce::String& text)
{
    label = text;
}

void AuTagElem::setHotSpotViewY (float y)
{
    hotSpotViewY = y;
}

void AuTagElem::setHover (bool shouldHover)
{
    if (hover == shouldHover)
        return;

    hover = shouldHover;
    auLane.repaint();
}

void AuTagElem::setEditing (bool isEditing)
{
    editing = isEditing;
    auLane.repaint();
}

void AuTagElem::setColor (juce::Colour c)
{
    colour = c;
}

void AuTagElem::setViewWidth (float width)
{
    viewWidth = juce::jmax (minWidth, width);
}
} // namespace nox::au
