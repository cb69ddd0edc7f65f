#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ui
{
// The draggable thumb of a scroll bar: a rounded grey body with a three-line grip that
// lightens under the mouse. The bar does the dragging.
class ScrollBarThumb : public juce::Component
{
public:
    void setIsVertical (bool shouldBeVertical);
    bool isHovered() const { return hover; }

    void mouseEnter (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;

private:
    bool vertical = true;
    bool hover = false;
};
} // namespace ui
