#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace nox
{
// A translucent red block: a lane's control surface, shown nowhere yet.
class LaneControl : public juce::Component
{
public:
    void paint (juce::Graphics& g) override;
};
} // namespace nox
