#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace nox
{
class Transport;

// The transport bar's time display: the playback time of the play line as minutes, seconds
// and hundredths, beside a small clock, or "-" while the host has reported no time.
class TimeDisplay : public juce::Component, private juce::ValueTree::Listener
{
public:
    explicit TimeDisplay (Transport& transport);
    ~TimeDisplay() override;

    // "mm:ss:hh", each part at least two digits (minutes unlimited); "-" for a negative time.
    static juce::String formatTime (int ms);

    int getDeclaredWidth() const { return declaredWidth; }
    const juce::String& getShownText() const { return text; }

    void paint (juce::Graphics& g) override;

    static constexpr juce::uint32 backgroundColour = 0xff141f3d;
    static constexpr juce::uint32 upperHalfColour = 0xff1b304c;
    static constexpr juce::uint32 textColour = 0xff63daea;

private:
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void readTime();

    int declaredWidth = 110;
    juce::String text;
    Transport& transport;
    std::unique_ptr<juce::Drawable> clockIcon;
};
} // namespace nox
