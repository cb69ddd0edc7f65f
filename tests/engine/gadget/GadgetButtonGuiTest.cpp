/*
 * Drives one button class with simulated mouse events and reads back its lit state, its callbacks
 * and the ValueTree property it is bound to. The behaviour tests press and release as separate
 * steps, so the state can be checked while the mouse is still down. The painting tests set size,
 * colours and state first, then render the button and judge single pixels or count matching ones.
 * Every test builds its own buttons and trees, so none depends on another having run.
 */
#include "engine/gadget/GadgetButton.h"
#include "support/Pixels.h"

#include <gtest/gtest.h>

namespace
{
namespace gadget_button_gui_test
{
namespace
{
using quill::test::makeMouseEvent;
using quill::test::paintComponent;

void press (GadgetButton& b) { b.mouseDown (makeMouseEvent (b, { 5, 5 })); }
void release (GadgetButton& b) { b.mouseUp (makeMouseEvent (b, { 5, 5 })); }

TEST (GadgetButtonTest, UnboundPushLightsWhileHeldAndClicksAtThePress)
{
    GadgetButton button;
    int clicks = 0;
    bool litAtClick = false;
    button.onClick = [&] {
        ++clicks;
        // Recorded inside the callback because the order matters: a button that clicked first and
        // lit up afterwards would still pass the isPressed() check made once press() has returned.
        litAtClick = button.isPressed();
    };

    press (button);
    EXPECT_EQ (clicks, 1);
    EXPECT_TRUE (litAtClick);
    EXPECT_TRUE (button.isPressed());
    release (button);
    EXPECT_FALSE (button.isPressed());
}

TEST (GadgetButtonTest, UnboundToggleStaysLitUntilTheOwnerDarkensIt)
{
    GadgetButton button;
    button.mode = GadgetButton::Mode::toggle;
    // Three rounds separate staying lit from flipping: a button that flipped on each press would
    // be dark after the second one.
    for (int i = 0; i < 3; ++i)
    {
        press (button);
        release (button);
        EXPECT_TRUE (button.isPressed()) << "press " << i;
    }
    button.setPressed (false);
    EXPECT_FALSE (button.isPressed());
}

TEST (GadgetButtonTest, BoundButtonWritesThePropertyAndFollowsIt)
{
    struct Case
    {
        const char* name;
        bool withSetter, withGetter;
    };
    // Both rows lack a getter, so both must fall back to plain reading and writing of the
    // property.
    const Case cases[] { { "neither", false, false }, { "setter only", true, false } };
    const juce::Identifier solo ("solo");

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        juce::ValueTree tree ("STATE");
        tree.setProperty (solo, false, nullptr);
        int setterCalls = 0;
        GadgetButton button;
        // The setter captures setterCalls by reference, so the counter is declared before the
        // button and outlives it.
        button.attachValueTreeProperty (
            tree, solo,
            c.withSetter ? GadgetButton::Setter ([&] (juce::ValueTree&, const juce::Identifier&, bool) { ++setterCalls; })
                         : GadgetButton::Setter(),
            {});
        // The test never sets the mode itself, and an untouched button acts as a push button in
        // the first test, so attaching is what must switch it.
        EXPECT_EQ (button.mode, GadgetButton::Mode::toggle);

        // The property starts false, so the presses must flip it each time. Ending on true also
        // makes the write of false further down a real change; ValueTree does not notify its
        // listeners when a property is set to the value it already has.
        for (const bool expected : { true, false, true })
        {
            press (button);
            release (button);
            EXPECT_EQ ((bool) tree[solo], expected);
            EXPECT_EQ (button.isPressed(), expected);
        }
        EXPECT_EQ (setterCalls, 0) << "a setter without a getter is not used";

        tree.setProperty (solo, false, nullptr); // changed elsewhere
        EXPECT_FALSE (button.isPressed());
    }
}

TEST (GadgetButtonTest, SetterAndGetterTogetherDecideWhatIsWrittenAndShown)
{
    const juce::Identifier muted ("muted");
    juce::ValueTree tree ("STATE");
    tree.setProperty (muted, true, nullptr);
    GadgetButton button; // lit while the track plays, that is while it is not muted
    // The two lambdas invert the value in both directions. With muted true the getter returns
    // false and the button starts dark; a press asks for lit, the setter writes muted = !true =
    // false, and the getter then returns true.
    button.attachValueTreeProperty (
        tree, muted, [] (juce::ValueTree& t, const juce::Identifier& id, bool playing) { t.setProperty (id, ! playing, nullptr); },
        [] (juce::ValueTree& t, const juce::Identifier& id) { return ! (bool) t[id]; });
    EXPECT_FALSE (button.isPressed());

    press (button);
    EXPECT_FALSE ((bool) tree[muted]);
    EXPECT_TRUE (button.isPressed());
}

TEST (GadgetButtonTest, MouseDownCallbackOrDisabledButtonChangesNothing)
{
    const juce::Identifier flag ("flag");
    juce::ValueTree tree ("STATE");
    tree.setProperty (flag, false, nullptr);

    GadgetButton custom;
    custom.attachValueTreeProperty (tree, flag);
    int downs = 0, clicks = 0;
    // With onMouseDown set, the press goes to that callback alone: no click, no light and no write
    // to the bound property.
    custom.onMouseDown = [&] { ++downs; };
    custom.onClick = [&] { ++clicks; };
    press (custom);
    EXPECT_EQ (downs, 1);
    EXPECT_EQ (clicks, 0);
    EXPECT_FALSE (custom.isPressed());
    EXPECT_FALSE ((bool) tree[flag]);

    GadgetButton disabled;
    disabled.enabled = false;
    // Shares the counter with the first button, which left it at 0. No onMouseDown is set here, so
    // only the enabled flag can hold the click back.
    disabled.onClick = [&] { ++clicks; };
    press (disabled);
    EXPECT_EQ (clicks, 0);
    EXPECT_FALSE (disabled.isPressed());
}

TEST (GadgetButtonTest, FaceAndCaptionColoursFollowEnabledAndLit)
{
    struct Case
    {
        bool enabled, lit;
        juce::uint32 face, text;
    };
    // The last two rows expect equal colours: being disabled overrides being lit for both face and
    // caption.
    const Case cases[] { { true, false, 0xff666666, 0xffcccccc },
                         { true, true, 0xff3fa9f5, 0xdd000000 },
                         { false, true, 0xff333333, 0xff666666 },
                         { false, false, 0xff333333, 0xff666666 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("enabled " + std::to_string (c.enabled) + " lit " + std::to_string (c.lit));
        GadgetButton button;
        button.setSize (80, 24);
        button.activeColour = GadgetButton::Colors::lightBlue;
        button.enabled = c.enabled;
        button.setPressed (c.lit);

        // Without a caption the centre pixel shows the bare face instead of part of a letter.
        button.text = {};
        const auto blank = paintComponent (button);
        EXPECT_EQ (blank.getPixelAt (40, 12).getARGB(), c.face);
        if (c.lit)
        {
            // The glow shows where the bevel leaves the bounds' last column free.
            const auto glow = blank.getPixelAt (79, 12);
            // This also runs for the disabled lit row, so the glow has to survive disabling
            // although the face does not show the light. More blue than red matches the light blue
            // set as active colour.
            EXPECT_GT (glow.getAlpha(), 0);
            EXPECT_GT (glow.getBlue(), glow.getRed());
        }

        button.text = "MMMM";
        const auto captioned = paintComponent (button);
        // The lit caption colour is translucent, so it has to be blended with the face before
        // comparing. Black at alpha 0xdd over 0xff3fa9f5 gives roughly red 8, green 23, blue 33.
        const auto expected = juce::Colour (c.face).overlaidWith (juce::Colour (c.text));
        // The tolerance of under 8 per channel is far smaller than the gap between face and
        // caption, 51 in the disabled rows, so face pixels are not counted. Smoothed letter edges
        // may miss it, hence a minimum count and not an exact one.
        const auto captionPixels = quill::test::countPixels (captioned, { 10, 4, 60, 16 }, [&] (juce::Colour p) {
            return std::abs ((int) p.getRed() - (int) expected.getRed()) < 8
                   && std::abs ((int) p.getGreen() - (int) expected.getGreen()) < 8
                   && std::abs ((int) p.getBlue() - (int) expected.getBlue()) < 8;
        });
        EXPECT_GT (captionPixels, 10);
    }
}

// The drum tool's 140-px "Show Rudiment Names" is a little wider than its button: squeezed, it
// ends in its last letter, whose ink spans the small letters' height, not in an ellipsis's dots.
TEST (GadgetButtonTest, ACaptionSlightlyTooWideIsSqueezedNotCut)
{
    GadgetButton button;
    button.setSize (140, 30);
    button.text = "Show Rudiment Names";
    const auto image = paintComponent (button);
    // 0x99 lies halfway between the unlit face, 0x66, and its caption, 0xcc, so a pixel counts as
    // ink when it is nearer to the caption.
    const auto caption = [&] (int x, int y) { return image.getPixelAt (x, y).getRed() > 0x99; };

    int right = -1;
    // Columns run left to right, so the last hit stored is the rightmost column with ink.
    for (int x = 0; x < image.getWidth(); ++x)
        for (int y = 4; y < 26; ++y)
            if (caption (x, y))
                right = x;
    ASSERT_GT (right, 100) << "the caption is drawn across the button";

    // Start values outside the scanned rows, so the first ink pixel replaces both. If none were
    // found, bottom - top would be negative and the check would fail.
    int top = 30, bottom = -1;
    for (int x = right - 2; x <= right; ++x)
        for (int y = 4; y < 26; ++y)
            if (caption (x, y))
            {
                top = juce::jmin (top, y);
                bottom = juce::jmax (bottom, y);
            }
    EXPECT_GE (bottom - top, 4) << "an 's' ends the caption, not the dots of an ellipsis";
    quill::test::saveArtifact (image, "gadget-button-squeezed");
}

TEST (GadgetButtonTest, CornerFlagsRunClockwiseFromTheTopLeft)
{
    struct Case
    {
        bool tl, tr, br, bl;
    };
    // Corner pixels: top-left, top-right, bottom-right, bottom-left (clockwise).
    const juce::Point<int> corners[] { { 0, 0 }, { 59, 0 }, { 59, 23 }, { 0, 23 } };
    // One flag at a time ties each argument to its corner: the second row must clear only pixel
    // (59, 0). The last row checks that two flags work together.
    const Case cases[] { { true, false, false, false }, { false, true, false, false },
                         { false, false, true, false }, { false, false, false, true }, { true, false, false, true } };
    for (const auto& c : cases)
    {
        const bool flags[] { c.tl, c.tr, c.br, c.bl };
        GadgetButton button;
        button.setSize (60, 24);
        button.text = {};
        button.setRoundBorders (c.tl, c.tr, c.br, c.bl);
        const auto image = paintComponent (button);
        // A rounded corner leaves its outermost pixel mostly transparent, while a square one fills
        // it, so alpha below 128 must agree with the flag.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ (image.getPixelAt (corners[i].x, corners[i].y).getAlpha() < 128, flags[i])
                << "corner " << i << " of case " << c.tl << c.tr << c.br << c.bl;
    }
}
} // namespace
} // namespace gadget_button_gui_test
} // namespace
