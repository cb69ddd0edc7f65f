#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A small status lamp that can blink: lit for half a second, dimmed for half a second.
class GadgetLed : public juce::Component, private juce::Timer
{
public:
    enum class Status
    {
        darkGrey = 0,
        custom = 1,
        yellow = 2,
        red = 3,
    };

    GadgetLed();
    ~GadgetLed() override;

    // Stored only: the owner repaints.
    void setStatus (Status newStatus) { status = newStatus; }
    Status getStatus() const { return status; }
    void setBlinking (bool shouldBlink);
    bool isBlinking() const { return blinking; }
    bool isInLitPhase() const { return litPhase; }

    // The colour the lamp shows now: the status colour, or its dimmed form while blinking in
    // the dimmed phase.
    juce::Colour getShownColour() const;

    void paint (juce::Graphics& g) override;

    juce::Colour customColour { 0xff00dd37 };

private:
    void timerCallback() override;

    Status status = Status::darkGrey;
    bool blinking = false;
    bool litPhase = true;
};
