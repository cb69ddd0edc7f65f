/*
 * Maps a value to the turn of a drawn drum and back. The value is stored in its own units; angleOf
 * converts it to an angle for painting and for the start of a drag, and mouseDrag does the
 * reverse. resized derives the radius and the tick angle that both directions use, so a layout
 * must come before dragging or painting makes sense. Changes made here go to the bound property
 * and to onChange, while changes arriving from the tree only update the display.
 */
#include "engine/gui/Zoomer.h"

#include <cmath>

namespace gui
{
Zoomer::Zoomer() = default;

Zoomer::~Zoomer()
{
    boundTree.removeListener (this);
}

void Zoomer::setValueRange (float min, float max, float newCentre)
{
    // The current value is neither clamped again nor repainted here; the new limits apply from the
    // next set, attach or drag.
    minimum = min;
    maximum = max;
    centre = newCentre;
}

void Zoomer::setVertical (bool shouldBeVertical)
{
    vertical = shouldBeVertical;
}

float Zoomer::clampToRange (float v) const
{
    return juce::jmin (juce::jmax (v, minimum), maximum);
}

void Zoomer::setValue (float newValue)
{
    value = clampToRange (newValue);
}

void Zoomer::writeBoundProperty (float v)
{
    // This control is left out of the notification, so its own write does not come back through
    // valueTreePropertyChanged. Other listeners of the tree still hear it, and the null undo
    // manager keeps the change out of any undo history.
    if (boundTree.isValid() && ! property.isNull())
        boundTree.setPropertyExcludingListener (this, property, v, nullptr);
}

void Zoomer::setValueAndTrigger (float newValue)
{
    value = clampToRange (newValue);
    writeBoundProperty (newValue);
    repaint();
    if (onChange)
        onChange (newValue);
}

void Zoomer::attachProperty (juce::ValueTree tree, juce::Identifier newProperty)
{
    // Leaves the previous tree first, so a control attached a second time no longer reacts to the
    // old one. The initial value is clamped to the range in force now, so setValueRange belongs
    // before this call; a missing property reads as 0.
    boundTree.removeListener (this);
    boundTree = tree;
    boundTree.addListener (this);
    property = newProperty;
    value = clampToRange ((float) boundTree.getProperty (property, 0));
    repaint();
}

void Zoomer::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& changed)
{
    // The listener hears the children of the bound tree too; only its own property counts.
    if (changed != property || tree != boundTree)
        return;

    value = (float) boundTree.getProperty (property);
    repaint();
}

void Zoomer::resized()
{
    const auto length = (float) (vertical ? getHeight() : getWidth());
    // One tick is a chord of tickSpacing on this radius. A length of 110 gives radius 100 and a
    // tick angle of 2 * asin (0.08), about 0.16 radians.
    radius = length - 10.0f;
    insetX = vertical ? 4 : 1;
    insetY = vertical ? 1 : 4;
    // A drum whose radius is below one tick spacing has no ribs (the angle has no value);
    // such a control still shows its marker and resets, but dragging does not turn it.
    tickAngle = radius >= tickSpacing ? 2.0f * std::asin (tickSpacing / radius) : 0.0f;
}

// Each side of the centre is scaled on its own, so an off-centre range still turns equally far
// both ways. With 0 to 100 around 50, a value of 75 gives half of maxAngle, and 0 gives -maxAngle.
float Zoomer::angleOf (float v) const
{
    // A centre on the edge of the range leaves that side without angles: it stays at 0.
    if (v >= centre)
        return maximum > centre ? (v - centre) / (maximum - centre) * maxAngle : 0.0f;
    return centre > minimum ? -(centre - v) / (centre - minimum) * maxAngle : 0.0f;
}

void Zoomer::mouseDown (const juce::MouseEvent&)
{
    // Every drag event is computed from this angle and the total distance since the press, so
    // rounding does not build up over the events.
    dragStartAngle = angleOf (value);
}

void Zoomer::mouseDrag (const juce::MouseEvent& event)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto x = event.position.x;
    const auto y = event.position.y;

    float newValue = centre;
    // More than one control thickness beyond either side counts as pulled away. Coming back within
    // that band during the same drag resumes from the pointer's distance, as the start angle is
    // unchanged.
    const bool pulledAway = vertical ? (x < -w || x > 2.0f * w) : (y < -h || y > 2.0f * h);
    if (! pulledAway)
    {
        const auto d = vertical ? -(y - event.mouseDownPosition.y) : x - event.mouseDownPosition.x;
        // Pixels become radians, then a fraction of maxAngle. With radius 100 and the range 0 to
        // 100 around 50, dragging 8 pixels from the centre gives 0.16 / 1.257, about 0.127, and so
        // a value near 56.4.
        const auto f = (d * tickAngle / tickSpacing + dragStartAngle) / maxAngle;
        newValue = f >= 0 ? juce::jmin (centre + (maximum - centre) * f, maximum)
                          : juce::jmax (centre + (centre - minimum) * f, minimum);
    }

    value = clampToRange (newValue);
    writeBoundProperty (newValue);
    if (onChange)
        onChange (newValue);
    repaint();
}

float Zoomer::ribPosition (float angle) const
{
    const auto half = radius / 2.0f;
    // The sine projects the drum's surface onto the axis, crowding the ribs towards both ends.
    // Screen y grows downwards, hence the minus sign that makes larger values move up.
    return vertical ? (float) insetX + half - half * std::sin (angle) : (float) insetY + half + half * std::sin (angle);
}

void Zoomer::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto ix = (float) insetX;
    const auto iy = (float) insetY;
    const auto a = angleOf (value);
    // The insets swap roles here: insetY is the horizontal margin and insetX the vertical one.
    const juce::Rectangle<float> frame (iy, ix, w - 2 * iy, h - 2 * ix);

    g.fillAll (juce::Colour (0xff333333));
    g.setColour (juce::Colour (0xff222222));
    g.fillRect (frame);

    // The ribs on the near side of the drum, darker towards its edges, with a faint strip
    // between neighbours.
    if (tickAngle > 0)
    {
        bool haveEarlier = false;
        float earlier = 0;
        // Starting half a tick off puts the value's angle midway between two ribs, where the
        // marker sits. The loop covers one full turn, and ribs with a negative cosine are on the
        // far side and skipped.
        for (float theta = tickAngle / 2; theta < fullTurn + tickAngle / 2; theta += tickAngle)
        {
            const auto phi = a + theta;
            const auto c = std::cos (phi);
            if (c < 0)
                continue;

            const auto colour = juce::Colour (0xff666666).darker (1.0f - c);
            const auto t = ribPosition (phi);

            // When the loop passes from one end of the near side over the hidden half to the other
            // end, the position jumps backwards; the comparison prevents a strip across the whole
            // drum there.
            if (haveEarlier && earlier > 0 && (vertical ? t < earlier : t > earlier))
            {
                g.setColour (colour.withAlpha (0.2f));
                if (vertical)
                    g.fillRect (juce::Rectangle<float> (iy + 1, t + 1, w - 2 * iy - 2, earlier - t - 1));
                else
                    g.fillRect (juce::Rectangle<float> (earlier + 1, ix + 1, t - earlier - 1, h - 2 * ix - 2));
            }

            g.setColour (colour);
            if (vertical)
                g.fillRect (juce::Rectangle<float> (iy + 1, t, w - 2 * iy - 2, 1));
            else
                g.fillRect (juce::Rectangle<float> (t, ix + 1, 1, h - 2 * ix - 2));

            earlier = t;
            haveEarlier = true;
        }
    }

    // The marker between the angles a - h and a + h: green at the centre, red elsewhere.
    const auto half = tickAngle / 2;
    juce::Rectangle<float> marker;
    if (vertical)
    {
        const auto y1 = ribPosition (a + half);
        const auto y2 = ribPosition (a - half);
        if (y2 > y1)
            marker = { iy, y1, w - 2 * iy, y2 - y1 };
    }
    else
    {
        const auto x1 = ribPosition (a - half);
        marker = { x1, ix, ribPosition (a + half) + iy - x1, h - 2 * ix };
    }

    const auto filled = marker.reduced (1);
    if (! filled.isEmpty())
    {
        // Exact comparison works for the reset, because pulling away assigns the centre itself
        // rather than a computed value.
        const auto markerColour = juce::Colour (value == centre ? 0xff5eb273 : 0xffdd1111);
        g.setColour (markerColour);
        g.fillRoundedRectangle (filled, 1.0f);
        g.setColour (markerColour.brighter (0.5f));
        g.fillRect (juce::Rectangle<float> (filled.getX() + 1, filled.getY() + 1, 1, filled.getHeight() - 2));
        g.fillRect (juce::Rectangle<float> (filled.getX() + 1, filled.getY() + 1, filled.getWidth() - 2, 1));
    }

    g.setColour (juce::Colour (0xff111111));
    g.drawRect (frame, 1.0f);
}
} // namespace gui
