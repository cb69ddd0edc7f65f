#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace nox
{
// The base of a tray's control strip. It paints nothing; it can hold a control at its right
// edge (30 px wide, full height) and a bar across its bottom at the bar's own height. Both are
// held by weak reference and made children; either may be absent.
class TrayHelmet : public juce::Component
{
public:
    static constexpr int controlWidth = 30;

    void setControl (juce::Component* control);
    void setBottomBar (juce::Component* bar);

    void resized() override;

private:
    juce::Component::SafePointer<juce::Component> control, bottomBar;
};
} // namespace nox
