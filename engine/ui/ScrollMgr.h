#pragma once

#include <functional>

namespace ui
{
// The scroll model of a list: a position within [0, maximum], where the maximum is how far
// the content reaches beyond the viewport. Every change of the position goes through here
// and is reported with the sizes.
class ScrollMgr
{
public:
    // Clamped into [minimum, maximum]; reported only when the position changes.
    void setScrollPos (float p);
    float getScrollPos() const { return position; }

    // Store the size, recompute the maximum and clamp the position; reported when the
    // position or the size changed.
    void setViewPortSize (float v);
    void setContentSize (float c);

    float getMaxScrollPos() const { return maximum; }
    float getViewPortSize() const { return viewportSize; }
    float getContentSize() const { return contentSize; }

    // (position, viewport size, content size)
    std::function<void (float, float, float)> onChange;

private:
    void update (float previousPosition, bool sizeChanged);

    float position = 0;
    float minimum = 0;
    float maximum = 0;
    float viewportSize = 0;
    float contentSize = 0;
};
} // namespace ui
