#pragma once

#include "engine/ui/IScrollBar.h"
#include "engine/ui/ScrollBarButton.h"
#include "engine/ui/ScrollBarThumb.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace ui
{
// A vertical scroll bar: an arrow button at each end (20 pixels square) and a thumb between
// them. It does not move by itself: the arrows and the thumb request a position through
// onScroll, and the owner (through its scroll manager) writes the position back and calls
// setViewPortSize or setContentSize to re-place the thumb.
class ScrollBar : public IScrollBar, public juce::Component
{
public:
    ScrollBar();
    ~ScrollBar() override;

    // Store the size, recompute the maximum (content beyond the viewport, never below the
    // minimum), re-place the thumb and repaint.
    void setContentSize (float size);
    void setViewPortSize (float size);

    // Only the vertical layout is defined; every list sets true.
    void setIsVertical (bool shouldBeVertical);
    virtual bool getIsVertical() const { return true; }

    float getMaximum() const { return maximum; }
    ScrollBarThumb& getThumb() { return thumb; }
    ScrollBarButton& getUpButton() { return upButton; }
    ScrollBarButton& getDownButton() { return downButton; }

    void resized() override;
    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;

    std::function<void (float)> onScroll;

    // Written by the owner; the bar reads it when it places the thumb.
    float position = 0;
    // Multiplies the 25-pixel step of the arrow buttons.
    float stepFactor = 1;

private:
    void placeThumb();
    float thumbLength() const;
    float trackLength() const;
    float clampToRange (float p) const;
    void requestStep (float step);

    float contentSize = 1;
    float viewportSize = 1;
    float minimum = 0;
    float maximum = 100;
    ScrollBarButton upButton { ScrollBarButton::Direction::upOrLeft };
    ScrollBarButton downButton { ScrollBarButton::Direction::downOrRight };
    ScrollBarThumb thumb;
    float grabOffset = 0;
    bool vertical = true;
};
} // namespace ui
