#pragma once

#include "products/sdq/SdqHolePosition.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace sdq
{
// One finger hole of the drawn flute, 20 x 20. A plain click asks to toggle it between open
// and covered, a Shift-click to half-cover it; the hole shows what it is told, not what it asked.
class SdqDiagramHole : public juce::Component
{
public:
    SdqDiagramHole() = default;

    void setPosition (SdqHolePosition newPosition);
    SdqHolePosition getPosition() const { return position; }

    void mouseDown (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

    // Called with the asked position when a click would change the hole.
    std::function<void (SdqHolePosition)> onChange;

private:
    SdqHolePosition position = SdqHolePosition::Open;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SdqDiagramHole)
};
} // namespace sdq
