/*
 * Keeps the position inside the range that the two sizes allow and reports changes through
 * onChange, called last so that the callback finds the new state in place.
 */
#include "engine/ui/ScrollMgr.h"

#include <algorithm>

namespace ui
{
void ScrollMgr::setScrollPos (float p)
{
    if (p == position)
        return;

    const auto previous = position;
    position = std::min (std::max (p, minimum), maximum);
    // Compared again after clamping: at a maximum of 800, a request for 900 from position 800
    // changes nothing and is not reported.
    if (position != previous && onChange)
        onChange (position, viewportSize, contentSize);
}

void ScrollMgr::setViewPortSize (float v)
{
    const auto previous = position;
    const bool changed = v != viewportSize;
    viewportSize = v;
    update (previous, changed);
}

void ScrollMgr::setContentSize (float c)
{
    const auto previous = position;
    const bool changed = c != contentSize;
    contentSize = c;
    update (previous, changed);
}

void ScrollMgr::update (float previousPosition, bool sizeChanged)
{
    maximum = std::max (contentSize - viewportSize, 0.0f);
    // If content shrinks from 1000 to 500 with a viewport of 200, position 800 drops to 300, in
    // one report with the new size.
    position = std::min (std::max (position, minimum), maximum);
    if ((position != previousPosition || sizeChanged) && onChange)
        onChange (position, viewportSize, contentSize);
}
} // namespace ui
