#pragma once

#include <juce_graphics/juce_graphics.h>

namespace izt
{
// One of the eight microtonal accidentals: its pitch offset, its icon (an SVG document
// compiled in) and how it is sized and placed against a note, in host units of 1/32 space.
class Accidental
{
public:
    enum class Type
    {
        Plus = 0,
        Minus = 1,
        Sharp = 2,
        Flat = 3,
        UpSeven = 4,
        DownSeven = 5,
        UpThirteen = 6,
        DownThirteen = 7,
    };

    struct Props
    {
        int height = 0;            // drawn height in the sprite
        float hotSpot = 0.5f;      // fraction of the height, from the top, on the note's centre
        bool raisedOnLine = false; // drawn half a space higher over a note on a line
    };

    explicit Accidental (Type type) : type (type) {}

    Type getType() const { return type; }

    // Any text that is not one of the eight names gives Plus.
    static Type fromString (const juce::String& text);
    // "" for a value outside the eight.
    juce::String toString() const;

    int milliSemitonesOffset() const;
    // The share of a toolbar button's inner height the icon fills.
    float getIconSizeRatio() const;
    Props getProps() const;

    juce::String getSvgContent() const;
    // The icon's view box; all 0 when the document's root is not "svg" or the box is unusable.
    juce::Rectangle<float> parseViewBox() const;
    static juce::Rectangle<float> parseViewBox (const juce::String& svgDocument);
    // View-box width scaled to the drawn height; the height itself without a usable box.
    float computeWidthSpc() const;

private:
    Type type;
};
} // namespace izt
