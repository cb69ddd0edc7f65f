#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace gui
{
// A plain base of the widget family that only paints its background.
class ExpandedWindow : public juce::Component
{
public:
    void paint (juce::Graphics& g) override;
};
} // namespace gui
