/*
 * Apart from a check of the colour table, calls the look-and-feel's drawing methods directly on
 * off-screen images and compares pixels with the expected look. Hover, press and thumb position go
 * in as arguments, so no window or mouse is needed, and the components passed along supply size,
 * text and state. Flat areas are compared by exact colour, while text, whose shapes depend on the
 * font, is judged by pixel counts, strongest alpha or extent. The last test instead paints whole
 * alert boxes, which reach the look-and-feel through their owner.
 */
#include "engine/gui/VexaLookAndFeel.h"
#include "engine/platform/DialogService.h"
#include "support/Pixels.h"

#include <gtest/gtest.h>

namespace
{
namespace vexa_look_and_feel_gui_test
{
namespace
{
using quill::test::argbAt;
using quill::test::countPixels;
using quill::test::countPixelsUnlike;
using quill::test::paintToImage;
using quill::test::saveArtifact;

class VexaLookAndFeelTest : public ::testing::Test
{
protected:
    // A new instance for each test. As a fixture member it outlives the components a test body
    // creates, which matters for those that are given a pointer to it.
    VexaLookAndFeel lf;
};

TEST_F (VexaLookAndFeelTest, ColourTableOfTheStandardComponents)
{
    const std::pair<int, juce::uint32> cases[] {
        { 0x1000281, 0xff333333 }, { 0x1000201, 0xff333333 }, { 0x1000203, 0xffffffff }, { 0x1000200, 0xffffffff },
        { 0x1000205, 0xff666666 }, { 0x1000202, 0xff0078de }, { 0x1000285, 0xffff0000 }, { 0x1000100, 0xffcccccc },
        { 0x1000102, 0xff000000 }, { 0x1000103, 0xff000000 }, { 0x1000b00, 0xffffffff }, { 0x1000a00, 0xff333333 },
        { 0x1000e00, 0xff333333 }, { 0x1000d00, 0xff333333 }, { 0x1000c00, 0xff333333 }, { 0x1000700, 0xffffffff },
        { 0x1000600, 0xff333333 },
    };
    for (const auto& [id, argb] : cases)
        EXPECT_EQ (lf.findColour (id).getARGB(), argb) << std::hex << id;
}

TEST_F (VexaLookAndFeelTest, ButtonBackgroundFollowsHoverAndPressNotTheButtonsColour)
{
    struct Case
    {
        bool highlighted, down;
        juce::uint32 fill, border;
    };
    // The press flag makes no difference: rows two and three agree, and so do rows one and four.
    // Hover alone selects the blue pair.
    const Case cases[] { { false, false, 0xffe1e1e1, 0xffadadad },
                         { true, false, 0xffe5f1fb, 0xff0078d7 },
                         { true, true, 0xffe5f1fb, 0xff0078d7 },
                         { false, true, 0xffe1e1e1, 0xffadadad } };

    juce::TextButton button;
    button.setSize (60, 24);
    // Red is given both as the button's own colour and as the argument of the draw call, so
    // picking up either one would show in the fill.
    button.setColour (juce::TextButton::buttonColourId, juce::Colours::red);
    for (const auto& c : cases)
    {
        SCOPED_TRACE ("highlighted " + std::to_string (c.highlighted) + " down " + std::to_string (c.down));
        const auto image = paintToImage (60, 24, [&] (juce::Graphics& g) {
            lf.drawButtonBackground (g, button, juce::Colours::red, c.highlighted, c.down);
        });
        EXPECT_EQ (argbAt (image, 30, 12), c.fill);
        // One pixel in from the left edge is fill already, so the border there is exactly one
        // pixel wide.
        EXPECT_EQ (argbAt (image, 1, 12), c.fill);
        // The outermost pixel in the middle of each side: in a 60 by 24 image the last column is
        // 59 and the last row 23. The first entry names the pair type for the brace-only ones
        // after it.
        for (const auto& [x, y] : { std::pair { 0, 12 }, { 59, 12 }, { 30, 0 }, { 30, 23 } })
            EXPECT_EQ (argbAt (image, x, y), c.border) << x << "," << y;
    }
}

// Uses countPixels as a plain visitor: the predicate notes each pixel's alpha and returns false,
// and the count is thrown away. A fully transparent image gives 0, which is how the tests
// recognise that no text was drawn.
int strongestAlpha (const juce::Image& image)
{
    int strongest = 0;
    countPixels (image, image.getBounds(), [&] (juce::Colour c) {
        strongest = std::max (strongest, (int) c.getAlpha());
        return false;
    });
    return strongest;
}

TEST_F (VexaLookAndFeelTest, ButtonTextIsHalfAlphaWhenDisabledAndDroppedWhenTooNarrow)
{
    juce::TextButton button ("MMMM");
    button.setLookAndFeel (&lf);
    // drawButtonText takes no size, so the button is resized to match the image before each
    // drawing.
    const auto textOf = [&] (int width) {
        button.setSize (width, 24);
        return paintToImage (width, 24, [&] (juce::Graphics& g) { lf.drawButtonText (g, button, false, false); });
    };

    const auto enabled = textOf (80);
    EXPECT_EQ (strongestAlpha (enabled), 255);

    juce::Component parent;
    // Declared after the button, the parent is destroyed first and lets go of its child while the
    // button still exists.
    parent.addChildComponent (button);
    parent.setEnabled (false); // disabled through a parent counts as well
    const auto disabled = textOf (80);
    // Half of 255 is 127.5; the tolerance of 2 absorbs the rounding.
    EXPECT_NEAR (strongestAlpha (disabled), 128, 2);
    // Enabled again, so that the width is all that differs from the first drawing.
    parent.setEnabled (true);

    // 6 pixels wide: both indents are 3, no room is left for the text.
    EXPECT_EQ (strongestAlpha (textOf (6)), 0);
    button.setLookAndFeel (nullptr);
}

// "Cancel" in a 60-pixel button is a little wider than the room between the indents: it is
// squeezed, so its last letter's tall stroke still stands at the right end of the ink.
TEST_F (VexaLookAndFeelTest, AWordSlightlyTooWideKeepsItsLastLetter)
{
    juce::TextButton button ("Cancel");
    button.setSize (60, 30);
    const auto image = paintToImage (60, 30, [&] (juce::Graphics& g) { lf.drawButtonText (g, button, false, false); });

    // The threshold skips the faint edge pixels of smoothed glyphs, which would blur where the ink
    // ends.
    const auto inked = [&] (int x, int y) { return image.getPixelAt (x, y).getAlpha() > 100; };
    // Both start at values no inked pixel can give, so a right of -1 after the loops means that
    // nothing was drawn.
    int right = -1, top = 30;
    for (int x = 0; x < 60; ++x)
        for (int y = 0; y < 30; ++y)
            if (inked (x, y))
            {
                // Columns are visited from left to right, so the last assignment leaves the
                // rightmost inked column.
                right = x;
                top = juce::jmin (top, y);
            }
    ASSERT_GE (right, 0) << "the text is drawn";

    int topAtRight = 30;
    // Looks at the last two inked columns, since a smoothed vertical stroke can be spread over
    // two.
    for (int x = right - 1; x <= right; ++x)
        for (int y = 0; y < 30; ++y)
            if (inked (x, y))
                topAtRight = juce::jmin (topAtRight, y);
    EXPECT_LE (topAtRight, top + 1) << "an 'l' at the end reaches as high as the capital C; a clipped 'e' does not";
    saveArtifact (image, "button-cancel");
}

TEST_F (VexaLookAndFeelTest, ToggleButtonIsABoxWithAnXWhenOn)
{
    juce::ToggleButton toggle ("Label text that must not show");
    toggle.setSize (20, 20);
    for (const bool on : { false, true })
    {
        SCOPED_TRACE (on ? "on" : "off");
        toggle.setToggleState (on, juce::dontSendNotification);
        const auto image = paintToImage (20, 20, [&] (juce::Graphics& g) {
            g.setFont (14.0f);
            lf.drawToggleButton (g, toggle, false, false);
        });
        // The border runs one pixel inside the component: columns 1 and 18 are dark while the
        // outer column 19 stays white.
        EXPECT_EQ (argbAt (image, 0, 0), 0xffffffffu);
        EXPECT_EQ (argbAt (image, 1, 10), 0xff333333u);
        EXPECT_EQ (argbAt (image, 18, 10), 0xff333333u);
        EXPECT_EQ (argbAt (image, 10, 1), 0xff333333u);
        EXPECT_EQ (argbAt (image, 19, 10), 0xffffffffu);
        // Columns and rows 4 to 15 lie clear of the border, so any pixel that is not white here
        // belongs to the mark. When off, a stray label would be counted too.
        const auto mark = countPixelsUnlike (image, { 4, 4, 12, 12 }, juce::Colours::white);
        if (on)
            EXPECT_GT (mark, 3);
        else
            EXPECT_EQ (mark, 0);
    }
}

TEST_F (VexaLookAndFeelTest, ComboBoxIsAWhiteFieldWithoutArrow)
{
    juce::ComboBox box;
    box.setSize (100, 24);
    const auto image = paintToImage (100, 24, [&] (juce::Graphics& g) {
        // The button area passed in is x 76 to 100, at the right end. An arrow drawn there would
        // break the all-white check of the interior below.
        lf.drawComboBox (g, 100, 24, false, 76, 0, 24, 24, box);
    });
    EXPECT_EQ (countPixelsUnlike (image, { 1, 1, 98, 22 }, juce::Colours::white), 0);
    EXPECT_EQ (argbAt (image, 0, 12), 0xff333333u);
    EXPECT_EQ (argbAt (image, 99, 12), 0xff333333u);
    EXPECT_EQ (argbAt (image, 50, 23), 0xff333333u);
}

TEST_F (VexaLookAndFeelTest, TooltipIsWhiteWithTextInTheContextsColour)
{
    const auto image = paintToImage (120, 24, [&] (juce::Graphics& g) { lf.drawTooltip (g, "Zoom in", 120, 24); });
    EXPECT_EQ (argbAt (image, 0, 0), 0xffffffffu);
    EXPECT_EQ (argbAt (image, 119, 23), 0xffffffffu);
    // The test sets no colour on the context before the call; the text is expected to come out
    // dark.
    EXPECT_GT (countPixels (image, { 4, 4, 60, 16 }, [] (juce::Colour c) { return c.getBrightness() < 0.3f; }), 10);
    EXPECT_EQ (countPixelsUnlike (image, { 0, 0, 4, 24 }, juce::Colours::white), 0) << "text starts 4 pixels in";
}

TEST_F (VexaLookAndFeelTest, VerticalScrollBarTrackThumbAndGrip)
{
    juce::ScrollBar bar (true);
    const auto image = paintToImage (12, 100, [&] (juce::Graphics& g) {
        // The thumb starts at 40 and is 30 long, so it covers y 40 to 70. Row 20 is clear of it,
        // and row 55 is its middle.
        lf.drawScrollbar (g, bar, 0, 0, 12, 100, true, 40, 30, false, false);
    });
    // Away from the thumb: the bar's fill, and the 4-pixel track from x 4 to 8.
    for (int x = 0; x < 12; ++x)
        EXPECT_EQ (argbAt (image, x, 20), (x >= 4 && x < 8) ? 0xff111111u : 0xff333333u) << "x " << x;
    // The thumb spans x 2 to 10 (its shadow is 2 pixels right of it).
    EXPECT_NE (argbAt (image, 2, 55), 0xff333333u);
    EXPECT_NE (argbAt (image, 9, 55), 0xff333333u);
    EXPECT_EQ (argbAt (image, 0, 55), 0xff333333u);
    // Grip lines start at y = 40 + 11 = 51, 4 pixels apart, lighter than the thumb below them,
    // from x 3.6 to 8.4.
    const auto thumb = image.getPixelAt (6, 53).getBrightness();
    // The lines sit around the thumb's middle at 55. Row 53 falls between two of them, so it gives
    // the brightness of the bare thumb.
    for (int y : { 51, 55, 59 })
    {
        EXPECT_GT (image.getPixelAt (6, y).getBrightness(), thumb + 0.03f) << "y " << y;
        // Comparing with the next row of the same column cancels out any shading across the
        // thumb's width.
        EXPECT_GT (image.getPixelAt (4, y).getBrightness(), image.getPixelAt (4, y + 1).getBrightness()) << "y " << y;
        // A line starting at x 3.6 covers 0.4 of column 3, so the difference is weaker and no
        // margin is asked for.
        EXPECT_GT (image.getPixelAt (3, y).getBrightness(), image.getPixelAt (3, y + 1).getBrightness()) << "partly covered";
    }

    const auto hover = paintToImage (12, 100, [&] (juce::Graphics& g) {
        lf.drawScrollbar (g, bar, 0, 0, 12, 100, true, 40, 30, true, false);
    });
    // Sampled at the same point as before, between the grip lines, so the thumb's own colour is
    // what changed.
    EXPECT_GT (hover.getPixelAt (6, 53).getBrightness(), thumb + 0.1f) << "lighter thumb under the mouse";
}

TEST_F (VexaLookAndFeelTest, HorizontalScrollBarTrack)
{
    juce::ScrollBar bar (false);
    const auto image = paintToImage (100, 12, [&] (juce::Graphics& g) {
        // The thumb covers x 60 to 80, so column 20 shows the bare track.
        lf.drawScrollbar (g, bar, 0, 0, 100, 12, false, 60, 20, false, false);
    });
    for (int y = 0; y < 12; ++y)
        EXPECT_EQ (argbAt (image, 20, y), (y >= 4 && y < 8) ? 0xff111111u : 0xff333333u) << "y " << y;
}

// Draws the application's two boxes with this look-and-feel and keeps them as pictures.
TEST_F (VexaLookAndFeelTest, AlertBoxesShowReadableText)
{
    juce::Component owner; // the boxes follow their component's look-and-feel
    owner.setLookAndFeel (&lf);
    const auto alert = platform::DialogService::makeInformationBox (
        juce::MessageBoxIconType::InfoIcon, "Quillmere - Noxara 2026.09.01",
        "Welcome!\n\nSibelius is not running.\n\nTo use this tool, please open Sibelius and launch it from the "
        "Home > Plugins menu.",
        &owner);
    const auto question = platform::DialogService::makeQuestionBox (
        juce::MessageBoxIconType::WarningIcon, "Confirm", "Do you really want to delete the preset \"Wide\"?", &owner);

    for (const auto& [name, box] : { std::pair { "vexa-alert", alert.get() }, { "vexa-confirm", question.get() } })
    {
        SCOPED_TRACE (name);
        const auto image = quill::test::paintComponent (*box, juce::Colours::white);
        saveArtifact (image, name);

        const auto background = image.getPixelAt (image.getWidth() - 3, image.getHeight() / 2);
        // Leaves out the first 90 columns, where the icon may stand, so that the count below comes
        // from the text.
        const auto textArea = juce::Rectangle<int> (90, 10, image.getWidth() - 100, image.getHeight() / 2);
        EXPECT_GT (countPixelsUnlike (image, textArea, background), 200) << "title and message drawn";
        box->setLookAndFeel (nullptr);
    }
    owner.setLookAndFeel (nullptr);
}
} // namespace
} // namespace vexa_look_and_feel_gui_test
} // namespace
