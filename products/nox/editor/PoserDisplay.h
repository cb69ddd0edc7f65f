#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace nox
{
class Transport;

// The transport bar's position display: the play line's bar in large digits (missing leading
// digits as faint zeros), its beat counted from 1 and the ticks into the beat, under the
// meter the host reported with the play line.
class PoserDisplay : public juce::Component, private juce::ValueTree::Listener
{
public:
    explicit PoserDisplay (Transport& transport);
    ~PoserDisplay() override;

    int getDeclaredWidth() const { return declaredWidth; }
    int getDeclaredHeight() const { return declaredHeight; }

    // What the display shows.
    int getShownBar() const { return bar; }
    int getShownBeat() const { return beat; }
    int getShownTicks() const { return ticks; }

    void paint (juce::Graphics& g) override;

    static constexpr juce::uint32 backgroundColour = 0xff141f3d;
    static constexpr juce::uint32 upperHalfColour = 0xff1b304c;

private:
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void readPlayLine();

    int declaredWidth = 110;
    int declaredHeight = 28;
    juce::Colour background { backgroundColour };
    juce::Colour labelColour { juce::Colour (0xfff39200).withAlpha (0.7f) };
    juce::Colour valueColour { 0xfff9b233 };
    juce::Rectangle<int> numberRow { 0, 1, 110, 16 };
    juce::Rectangle<int> labelRow { 0, 16, 110, 9 };
    juce::Rectangle<int> barArea { 5, 0, 34, 23 };
    juce::Rectangle<int> beatColumn { 44, 0, 26, 28 };
    juce::Rectangle<int> ticksColumn { 73, 0, 31, 28 };
    int bar = 0;
    int beat = 0;
    int ticks = 0;
    Transport& transport;
};
} // namespace nox
