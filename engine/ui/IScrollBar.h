#pragma once

// What the lists know of their scroll bar: nothing beyond its kind.
class IScrollBar
{
public:
    virtual ~IScrollBar() = default;
};
