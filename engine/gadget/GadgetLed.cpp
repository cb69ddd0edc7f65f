/*
 * Shows a lamp whose colour depends on a status and, while blinking, on a phase that a timer
 * flips. The timer callback just flips the phase and asks for a repaint; the colour is worked out
 * afresh by getShownColour at each paint.
 */
#include "engine/gadget/GadgetLed.h"

GadgetLed::GadgetLed() = default;

GadgetLed::~GadgetLed()
{
    stopTimer();
}

void GadgetLed::setBlinking (bool shouldBlink)
{
    blinking = shouldBlink;
    if (shouldBlink)
        startTimerHz (2);
    else
        stopTimer();
}

void GadgetLed::timerCallback()
{
    litPhase = ! litPhase;
    repaint();
}

juce::Colour GadgetLed::getShownColour() const
{
    juce::Colour colour;
    switch (status)
    {
        case Status::custom: colour = customColour; break;
        case Status::yellow: colour = juce::Colour (0xffffff00); break;
        case Status::red: colour = juce::Colour (0xffff0000); break;
        case Status::darkGrey: colour = juce::Colours::darkgrey; break;
    }
    // The phase keeps its last value when blinking stops, so the test of blinking is what brings
    // back the full colour.
    if (blinking && ! litPhase)
        colour = colour.withSaturation (0.3f).darker (0.8f);
    return colour;
}

void GadgetLed::paint (juce::Graphics& g)
{
    // A lamp less than 10 pixels wide or high gets a size of 0 instead of a negative one.
    const juce::Rectangle<float> lamp { 5.0f, 5.0f, (float) juce::jmax (getWidth() - 10, 0),
                                        (float) juce::jmax (getHeight() - 10, 0) };
    const auto colour = getShownColour();
    g.setGradientFill (juce::ColourGradient (colour.brighter (0.8f), lamp.getX(), lamp.getY(), colour.darker (0.8f),
                                             lamp.getRight(), lamp.getBottom(), false));
    g.fillEllipse (lamp);
    g.setColour (juce::Colour (0xaaffffff));
    g.fillEllipse (7.0f, 7.0f, 2.0f, 2.0f);
    g.setColour (juce::Colour (0xff111111));
    g.drawEllipse (lamp, 1.0f);
}
