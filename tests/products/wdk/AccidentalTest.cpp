/*
 * Checks how an accidental gets from its name to a placed picture. Case tables drive the text
 * readers first, then the numbers and glyph data of each type, then the drawn pictures, and last
 * the arithmetic that puts a picture's anchor on a target point. The tests share no state. The
 * drawing test sets up fixed music faces so that its ink can be measured, while the anchor test
 * needs only the size of a blank image.
 */
#include "products/wdk/Accidental.h"
#include "products/wdk/SignatureSlot.h"

#include "support/FixedMusicFaces.h"

#include <gtest/gtest.h>

namespace wdk
{
namespace
{
namespace accidental_test
{
using Type = Accidental::Type;

// The first and one past the last row where the picture has ink.
std::pair<int, int> inkRows (const juce::Image& image)
{
    // A blank picture comes back as { -1, -1 }. The top check further down would accept that, so
    // it is the bottom check that catches a picture without ink.
    int top = -1, bottom = -1;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() > 0)
            {
                // The first inked row alone sets the top, while each later one moves the bottom:
                // ink in rows 2 to 4 gives { 2, 5 }.
                if (top < 0)
                    top = y;
                bottom = y + 1;
                // One inked pixel settles the row; this leaves only the loop over x.
                break;
            }
    return { top, bottom };
}

TEST (WdkAccidental, ExactAndLenientTypeReaders)
{
    // The exact reader answers nothing for text it doesn't know, where the lenient one falls back
    // to Flat. Both compare case and the whole text, so "sharp" and "Sharp " with its trailing
    // space end as Flat in the lenient reader.
    struct Case
    {
        const char* text;
        std::optional<Type> exact;
        Type lenient;
    };
    const Case cases[] {
        { "Flat", Type::Flat, Type::Flat },
        { "Sharp", Type::Sharp, Type::Sharp },
        { "QuarterFlat", Type::QuarterFlat, Type::QuarterFlat },
        { "QuarterSharp", Type::QuarterSharp, Type::QuarterSharp },
        { "Natural", Type::Natural, Type::Natural },
        { "flat", std::nullopt, Type::Flat },
        { "sharp", std::nullopt, Type::Flat },
        { "foo", std::nullopt, Type::Flat },
        { "", std::nullopt, Type::Flat },
        { "Sharp ", std::nullopt, Type::Flat },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (Accidental::typeFromString (c.text), c.exact) << c.text;
        EXPECT_EQ (SignatureSlot::AccidentalType_fromString (c.text), c.lenient) << c.text;
    }

    // A number outside the enumerators gives empty text and no offset; the fallback to Flat holds
    // for unknown text only.
    EXPECT_EQ (Accidental::typeToString ((Type) 7), "");
    EXPECT_EQ (SignatureSlot::AccidentalType_toString ((Type) 7), "");
    EXPECT_EQ (SignatureSlot::AccidentalType_toString (Type::QuarterSharp), "QuarterSharp");
    EXPECT_EQ (Accidental ((Type) 7).milliSemitonesOffset(), 0);
}

TEST (WdkAccidental, OffsetsGlyphsFontsAndHostSymbols)
{
    struct Case
    {
        Type type;
        const char* text;
        // In thousandths of a semitone: a sharp raises by 1000, a quarter sharp by half of that.
        int offset;
        juce::juce_wchar glyph;
        bool special;
        int symbolId;
        // A share of the picture's height, counted from the top. The two flats anchor lower than
        // the middle, where their bowl is.
        float anchorY;
    };
    const Case cases[] {
        { Type::Flat, "Flat", -1000, 'b', false, 258, 0.7f },
        { Type::Sharp, "Sharp", 1000, '#', false, 262, 0.5f },
        { Type::QuarterFlat, "QuarterFlat", -500, 'B', true, 259, 0.7f },
        { Type::QuarterSharp, "QuarterSharp", 500, 0xb5, true, 261, 0.5f },
        { Type::Natural, "Natural", 0, 'n', false, 260, 0.5f },
    };
    for (const auto& c : cases)
    {
        const Accidental accidental (c.type);
        const auto props = accidental.getProps();
        EXPECT_EQ (Accidental::typeToString (c.type), c.text);
        EXPECT_EQ (accidental.milliSemitonesOffset(), c.offset) << c.text;
        EXPECT_EQ (props.glyph, juce::String::charToString (c.glyph)) << c.text;
        EXPECT_EQ (props.specialFont, c.special) << c.text;
        EXPECT_EQ (props.symbolId, c.symbolId) << c.text;
        EXPECT_FLOAT_EQ (props.glyphHeight, 80.0f) << c.text;
        EXPECT_FLOAT_EQ (props.anchorX, 0.5f) << c.text;
        EXPECT_FLOAT_EQ (props.anchorY, c.anchorY) << c.text;
    }
}

TEST (WdkAccidental, PicturesAreAsTallAsAskedWithInkFromTopToBottom)
{
    const quill::test::FixedMusicFaces faces;
    ASSERT_NE (faces.music, nullptr);

    for (const auto type : { Type::Flat, Type::Sharp, Type::QuarterFlat, Type::QuarterSharp, Type::Natural })
        for (const auto height : { 30.0f, 80.0f, 12.4f })
        {
            SCOPED_TRACE (Accidental::typeToString (type) + " " + juce::String (height));
            const auto image = Accidental (type).getImageWithHeight (height);
            ASSERT_TRUE (image.isValid());
            // 12.4 isn't a whole number of pixels: the picture must then have 12 rows.
            EXPECT_EQ (image.getHeight(), juce::roundToInt (height));
            EXPECT_GE (image.getWidth(), 2);
            EXPECT_LT (image.getWidth(), image.getHeight()); // each sign is taller than wide
            const auto [top, bottom] = inkRows (image);
            // One row of slack at each end: at height 30 the ink must start in row 0 or 1 and
            // reach at least row 28.
            EXPECT_LE (top, 1);
            EXPECT_GE (bottom, image.getHeight() - 1);
        }
}

TEST (WdkAccidental, ThePictureWithoutFixedFacesStillHasTheAskedHeight)
{
    // No faces are set up here, so ink and width are left unchecked.
    const auto image = Accidental (Type::QuarterSharp).getImageWithHeight (30.0f);
    ASSERT_TRUE (image.isValid());
    EXPECT_EQ (image.getHeight(), 30);
}

TEST (WdkAccidental, TheAnchorLandsOnTheTarget)
{
    const juce::Image picture (juce::Image::ARGB, 10, 30, true);
    struct Case
    {
        Type type;
        juce::Point<int> target, topLeft;
    };
    // The corner is the target less the anchor's share of the size. For the sharp that is 100 - 5
    // = 95 and 50 - 15 = 35; a target at the origin gives a negative corner, which is not clamped.
    const Case cases[] {
        { Type::Flat, { 100, 50 }, { 95, 29 } },        // 70% down: 21 of 30
        { Type::QuarterFlat, { 100, 50 }, { 95, 29 } },
        { Type::Sharp, { 100, 50 }, { 95, 35 } },
        { Type::Natural, { 0, 0 }, { -5, -15 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ (Accidental (c.type).getImageTopLeftForTarget (c.target, picture), c.topLeft) << Accidental::typeToString (c.type);

    // An odd width: 11 x 0.5 = 5.5 rounds to 6.
    const juce::Image odd (juce::Image::ARGB, 11, 20, true);
    // Down the picture it is 20 x 0.7 = 14, so the corner lies at 100 - 6 = 94 and 50 - 14 = 36.
    EXPECT_EQ (Accidental (Type::Flat).getImageTopLeftForTarget ({ 100, 50 }, odd), juce::Point<int> (94, 36));
}
} // namespace accidental_test
} // namespace
} // namespace wdk
