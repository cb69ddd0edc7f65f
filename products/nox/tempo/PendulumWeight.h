#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace nox
{
// One sliding weight of the tempo tray's pendulum: a trapezoid showing the bound it sets. It
// reports presses and drags to the pendulum, which places it.
class PendulumWeight : public juce::Component
{
public:
    enum class Mode : int
    {
        upper = 0, // wide at the top
        lower = 1, // wide at the bottom
    };

    // Shows the value it is bound to, which the pendulum keeps.
    PendulumWeight (Mode mode, int& value);
    ~PendulumWeight() override;

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

    Mode getMode() const { return mode; }
    // The colour the value is written in: the over-maximum colour for an upper bound above
    // the scale.
    juce::Colour getTextColour() const;

    std::function<void (const juce::MouseEvent&)> onDrag, onPress;

    static constexpr juce::uint32 textArgb = 0xffffffff, overMaximumTextArgb = 0xfff7d194;

private:
    Mode mode;
    int& value;
    int scaleMaximum = 200;
    juce::Colour textColour { textArgb }, overMaximumTextColour { overMaximumTextArgb };
};
} // namespace nox
