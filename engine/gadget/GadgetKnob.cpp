/*
 * Turns a drag around the centre into a number in a bound state tree, and draws a dot at that
 * number's angle. The value makes a round trip: mouseDrag writes the property, and the tree's
 * change callback reads it back and repaints, so drags and outside changes take the same path. A
 * valid tree must be attached before drags have an effect.
 */
#include "engine/gadget/GadgetKnob.h"

GadgetKnob::GadgetKnob() = default;

GadgetKnob::~GadgetKnob()
{
    boundTree.removeListener (this);
}

void GadgetKnob::attachValueTreeProperty (juce::ValueTree tree, juce::Identifier id)
{
    boundTree.removeListener (this);
    boundTree = tree;
    boundId = id;
    // A tree that lacks the property leaves the old value on show until the property is set.
    if (boundTree.isValid() && boundTree.hasProperty (boundId))
    {
        value = (float) boundTree.getProperty (boundId);
        repaint();
    }
    boundTree.addListener (this);
}

void GadgetKnob::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property)
{
    // Listeners also hear of changes in child trees, so the value is read from boundTree and not
    // from the tree passed in.
    if (property == boundId && boundTree.isValid() && boundTree.hasProperty (boundId))
    {
        value = (float) boundTree.getProperty (boundId);
        repaint();
    }
}

void GadgetKnob::mouseDrag (const juce::MouseEvent& e)
{
    const auto centre = juce::Point<float> ((float) getWidth() / 2.0f, (float) getHeight() / 2.0f);
    const auto d = e.position - centre;
    // This close to the centre, a tiny movement would swing the angle widely.
    if (d.getDistanceFromOrigin() <= 10.0f)
        return;

    // 0 is straight up and angles turn clockwise (y points down).
    auto a = std::atan2 (d.y, d.x) + juce::MathConstants<float>::halfPi;
    // Straight left comes out as 270 degrees and becomes -90, so the angle's jump lies straight
    // down, in the gap of the sweep.
    if (a > juce::MathConstants<float>::pi)
        a -= juce::MathConstants<float>::twoPi;
    else if (a < -juce::MathConstants<float>::pi)
        a += juce::MathConstants<float>::twoPi;

    if (! boundTree.isValid())
        return;

    // Maps -135 degrees to 0 and 135 to 1; straight left gives 45 / 270, about 0.17. Angles in the
    // bottom gap fall outside 0 to 1 and are pinned to the nearer end below.
    const auto t = (a + 0.75f * juce::MathConstants<float>::pi) / (1.5f * juce::MathConstants<float>::pi);
    const auto newValue = juce::jlimit (minValue, maxValue, minValue + (maxValue - minValue) * t);
    boundTree.setProperty (boundId, (double) newValue, nullptr);
}

juce::Point<float> GadgetKnob::getIndicatorCentre() const
{
    const auto r = (float) juce::jmin (getWidth(), getHeight());
    const auto centre = juce::Point<float> ((float) getWidth() / 2.0f, (float) getHeight() / 2.0f);
    const auto pi = juce::MathConstants<float>::pi;
    // The reverse of the drag formula, counting on a value range of width 1. Value 0.5 gives -pi /
    // 2, which is straight up for cos and sin.
    const auto b = (value - minValue) * 1.5f * pi - 0.75f * pi - 0.5f * pi;
    return centre + juce::Point<float> (std::cos (b), std::sin (b)) * (r / 2.0f - 1.5f);
}

juce::Path GadgetKnob::getPathForShadow() const
{
    const auto r = (float) juce::jmin (getWidth(), getHeight());
    juce::Path outline;
    outline.addEllipse (juce::Rectangle<float> (r, r).withCentre ({ (float) getWidth() / 2.0f, (float) getHeight() / 2.0f }));
    return outline;
}

void GadgetKnob::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto r = juce::jmin (w, h);
    const auto centre = juce::Point<float> (w / 2.0f, h / 2.0f);
    const auto circle = [&centre] (float radius) {
        return juce::Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (centre);
    };

    g.setColour (juce::Colour (0xff666666));
    g.fillEllipse (circle (r / 2.0f));
    g.setColour (juce::Colours::white);
    g.drawEllipse (circle (r / 2.0f - 1.5f), 3.0f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xffbbbbbb), w, 0.0f, juce::Colours::white, 0.0f, h, false));
    g.fillEllipse (circle (juce::jmax (r / 2.0f - 6.0f, 0.0f)));

    g.setColour (juce::Colour (0xff808080));
    g.fillEllipse (juce::Rectangle<float> (6.0f, 6.0f).withCentre (getIndicatorCentre()));
}
