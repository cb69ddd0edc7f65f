#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace nox
{
// The plain header beside a velocity lane, in the track header column.
class VelocityLaneHeader : public juce::Component
{
public:
    static constexpr juce::uint32 backgroundColour = 0xff444444;

    void paint (juce::Graphics& g) override;
};
} // namespace nox
