#pragma once

#include <juce_graphics/juce_graphics.h>

// The tool window as its parts (body, head, close button, drawer) see it: they take their
// colours from it at paint time, so setting the window's colours restyles every part.
class IGadget
{
public:
    virtual juce::Colour getColour() = 0;
    virtual juce::Colour getGradientEndColour() = 0;
    virtual juce::ColourGradient getGradient() = 0;
    virtual void toggleDrawer() = 0;
    virtual void close() = 0;

protected:
    ~IGadget() = default; // never deleted through this interface
};

namespace gadget
{
// The outline colour of every part of a tool window.
inline const juce::Colour kOutlineColor { 0xff000000 };
} // namespace gadget
