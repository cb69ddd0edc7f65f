#pragma once

#include <juce_graphics/juce_graphics.h>

#include <optional>

namespace wdk
{
// One of the five accidentals a custom key signature can hold: its pitch offset, its glyph
// in the host's music font and the host symbol that draws it in the score.
class Accidental
{
public:
    enum class Type
    {
        Flat = 0,
        Sharp = 1,
        QuarterFlat = 2,
        QuarterSharp = 3,
        Natural = 4,
    };

    struct Props
    {
        juce::String glyph;      // the character in the host's music font
        bool specialFont = false; // "Opus Special Std" rather than "Opus Std"
        float glyphHeight = 0.0f; // in host units of 1/32 staff space
        float anchorX = 0.5f;     // where the target point lies, as fractions of the picture
        float anchorY = 0.5f;
        int symbolId = 0;         // the host's symbol
    };

    explicit Accidental (Type type) : type (type) {}

    Type getType() const { return type; }

    // The name on the wire; "" for a value outside the five.
    static juce::String typeToString (Type type);
    // Only an exact match names a type.
    static std::optional<Type> typeFromString (const juce::String& text);

    // Thousandths of a semitone; 0 outside the five.
    int milliSemitonesOffset() const;
    Props getProps() const;

    // The glyph as a black picture exactly `height` pixels tall (its ink, whatever the font's
    // own metrics); a null image when the glyph has no ink.
    juce::Image getImageWithHeight (float height) const;
    // Where to draw the picture so that the accidental's anchor lands on the target.
    juce::Point<int> getImageTopLeftForTarget (juce::Point<int> target, const juce::Image& image) const;

private:
    Type type;
};
} // namespace wdk
