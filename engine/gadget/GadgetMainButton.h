#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// The large circular button that starts a tool's main action. Only the circle of radius 60
// around (60, 60) takes presses; everything is drawn at fixed positions from the top-left.
class GadgetMainButton : public juce::Component
{
public:
    GadgetMainButton();
    ~GadgetMainButton() override;

    void setBgGradient (juce::ColourGradient gradient);

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    // Runs onClick at the press, before showing itself pressed: onClick must not delete it.
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    bool hitTest (int x, int y) override;
    void paint (juce::Graphics& g) override;

    // Where the front image is drawn in the current state.
    juce::Point<float> getFrontOffset() const;

    std::function<void()> onClick;

private:
    enum State { normal = 0, hovered = 1, pressed = 2 };

    juce::Image back, front;
    juce::ColourGradient bgGradient;
    State state = normal;
    bool hover = false;
};
