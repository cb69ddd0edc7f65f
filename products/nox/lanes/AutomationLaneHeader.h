#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace nox
{
// The track header's plain panel beside a staff's automation overlay.
class AutomationLaneHeader : public juce::Component
{
public:
    void paint (juce::Graphics& g) override;
};
} // namespace nox
