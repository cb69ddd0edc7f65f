#pragma once

#include "products/nox/model/Staff.h"

#include <juce_graphics/juce_graphics.h>

namespace nox::roll
{
// A piano roll's note area as its notes and the roll grid tool see it: the vertical geometry
// it borrows from its port, its size, and the staff it shows.
class IRollGrid
{
public:
    virtual ~IRollGrid() = default;

    // The port's scroll position, in document pixels.
    virtual float getScrollY() const = 0;
    virtual int componentHeight() const = 0;
    virtual int componentWidth() const = 0;
    virtual void resetSoundSelectedRollNotes() = 0;
    // One key row in view pixels.
    virtual float getKeyViewHeight() const = 0;
    // One key row in document pixels.
    virtual float getNatKeyHeight() const = 0;
    virtual float docToViewY (float docY) const = 0;
    virtual void componentRepaint() = 0;
    virtual Staff getTrack() const = 0;
    // 0 when the rectangle lies above the view, 2 below it, 1 inside (always 1 on a grid too
    // low for the off-view bands).
    virtual int getLandType (const juce::Rectangle<float>& rect) const = 0;
};
} // namespace nox::roll
