#pragma once

#include "products/nox/editor/lanekit/Cursors.h"

namespace nox::roll
{
class IRollGrid;

// A piano roll's vertical viewport as its grid and its keyboard see it. Document space is 128
// key rows of 18 pixels, pitch 127 at the top; view y = (document y − scroll) × zoom.
class IRollPort
{
public:
    virtual ~IRollPort() = default;

    virtual IRollGrid* getIRollGrid() = 0;
    virtual void setCursor (cursors::Type type) = 0;
    virtual float getScrollDocY() const = 0;
    virtual void setScrollDocY (float docY) = 0;
    virtual float getZoomY() const = 0;
    virtual float getKeyViewHeight() const = 0;
    virtual float docToViewY (float docY) const = 0;
    virtual float viewToDocY (float viewY) const = 0;
    // The top of the pitch's row.
    virtual float getKeyViewY (int pitch) const = 0;
    // The top of a white key of the drawn keyboard, counted from the lowest; the count does
    // not enter the result.
    virtual float getWhiteKeyViewY (int whiteKeyCount, int whiteKeyIndex) const = 0;
    virtual int getWorkingMode() const = 0;
    virtual void callRepaint() = 0;
};
} // namespace nox::roll
