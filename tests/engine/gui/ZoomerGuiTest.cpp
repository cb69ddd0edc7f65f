/*
 * Drives the zoomer with setters, tree writes and made-up mouse events, and checks the places
 * where a value shows up: getValue, the bound tree property and the onChange callback. These can
 * differ: setValue changes the shown value alone, setValueAndTrigger and drags also write the
 * property and report, and an outside write changes the shown value without a report. Bound wires
 * the three together for most of the tests. Painting is judged by the marker's hue and a few fixed
 * pixels.
 */
#include "engine/gui/Zoomer.h"
#include "support/Pixels.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
namespace zoomer_gui_test
{
namespace
{
const juce::Identifier zoom ("zoom");

// Builds a left-button event in the component's own coordinates. The tests hand it straight to the
// mouse handlers, so no window or message loop takes part. The press position is passed
// separately, since a drag event has to carry where the gesture began.
juce::MouseEvent mouseAt (juce::Component& component, juce::Point<float> position, juce::Point<float> downAt)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position,
                             juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier),
                             juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &component, &component,
                             now, downAt, now, 1, false);
}

// A zoomer over 0..100 around 50, bound to a tree, recording what it reports.
struct Bound
{
    explicit Bound (juce::Rectangle<int> bounds, bool vertical = false)
    {
        // The range comes before attachProperty, which clamps what it reads to that range. The
        // callback is set last, so nothing from the setup can end up in the reports.
        zoomer.setValueRange (0, 100, 50);
        zoomer.setVertical (vertical);
        zoomer.setBounds (bounds);
        zoomer.attachProperty (tree, zoom);
        // The lambda holds this, so a Bound must stay where it was built: a copy would go on
        // reporting to the original.
        zoomer.onChange = [this] (float v) { reported.push_back (v); };
    }

    // Press at one point and drag to another, as one gesture.
    void drag (juce::Point<float> from, juce::Point<float> to)
    {
        // No mouseUp follows, so the tests see what the drag itself has already applied.
        zoomer.mouseDown (mouseAt (zoomer, from, from));
        zoomer.mouseDrag (mouseAt (zoomer, to, from));
    }

    float property() const { return (float) tree.getProperty (zoom); }

    juce::ValueTree tree { "VIEW" };
    gui::Zoomer zoomer;
    std::vector<float> reported;
};

// The marker is the only coloured thing on the grey drum; a thin one may be all edge and
// highlight, so its colour is recognised by its hue.
int greenPixels (const juce::Image& image)
{
    // Grey has equal channels and can never pass the margin. The marker's 0xff5eb273 does: green
    // 178 against red 94 and blue 115.
    return quill::test::countPixels (image, image.getBounds(), [] (juce::Colour c) {
        return c.getGreen() > c.getRed() + 40 && c.getGreen() > c.getBlue() + 40;
    });
}

int redPixels (const juce::Image& image)
{
    return quill::test::countPixels (image, image.getBounds(), [] (juce::Colour c) {
        return c.getRed() > c.getGreen() + 80 && c.getRed() > c.getBlue() + 80;
    });
}
} // namespace

TEST (ZoomerTest, TheShownValueIsClampedButTheBoundPropertyAndTheCallbackGetItAsGiven)
{
    Bound b ({ 0, 0, 200, 40 });
    EXPECT_EQ (b.zoomer.getValue(), 0) << "a missing property reads as 0";

    b.zoomer.setValueAndTrigger (150);
    // The tree now holds 150 while the zoomer shows 100, so its own write must not end up
    // displayed like an outside one, which is shown unclamped.
    EXPECT_EQ (b.zoomer.getValue(), 100);
    EXPECT_EQ (b.property(), 150);
    EXPECT_EQ (b.reported, std::vector<float> { 150 });

    // Someone else writes the property: shown as it is, unclamped, without a report.
    b.tree.setProperty (zoom, 150, nullptr);
    b.tree.setProperty (zoom, -20, nullptr);
    EXPECT_EQ (b.zoomer.getValue(), -20);
    b.tree.setProperty ("other", 70, nullptr);
    juce::ValueTree child ("CHILD");
    b.tree.appendChild (child, nullptr);
    // JUCE also tells a tree's listeners about changes in its children, so a property of the same
    // name on a child has to be told apart by its tree.
    child.setProperty (zoom, 70, nullptr);
    EXPECT_EQ (b.zoomer.getValue(), -20) << "other properties and the children's are ignored";

    b.zoomer.setValue (120);
    EXPECT_EQ (b.zoomer.getValue(), 100);
    EXPECT_EQ (b.property(), -20) << "setValue writes nothing";
    // The one report is still that of setValueAndTrigger, so the outside writes above added none
    // either.
    EXPECT_EQ (b.reported.size(), 1u) << "and reports nothing";
}

TEST (ZoomerTest, AttachingReadsThePropertyClampedAndLeavesTheEarlierTree)
{
    struct Case
    {
        juce::var stored;
        float shown;
    };
    // Unlike a later outside write, the value found on attaching is clamped: 300 shows as 100 and
    // -5 as 0. Text is converted to a number, and the void row leaves the property unset.
    const Case cases[] { { 70, 70 }, { 300, 100 }, { -5, 0 }, { "42.5", 42.5f }, { juce::var(), 0 } };

    for (const auto& c : cases)
    {
        gui::Zoomer zoomer;
        juce::ValueTree tree ("VIEW");
        if (! c.stored.isVoid())
            tree.setProperty (zoom, c.stored, nullptr);
        zoomer.attachProperty (tree, zoom);
        EXPECT_EQ (zoomer.getValue(), c.shown) << c.stored.toString();
    }

    Bound b ({ 0, 0, 200, 40 });
    juce::ValueTree second ("VIEW");
    second.setProperty (zoom, 30, nullptr);
    // A ValueTree is a handle to shared data, so this copy and b.tree are the same tree. The write
    // below goes through a temporary handle because setProperty cannot be called on a const one.
    const auto first = b.tree;
    b.zoomer.attachProperty (second, zoom);
    juce::ValueTree (first).setProperty (zoom, 90, nullptr);
    EXPECT_EQ (b.zoomer.getValue(), 30) << "the earlier tree is no longer heard";
    b.zoomer.setValueAndTrigger (60);
    EXPECT_EQ ((float) second.getProperty (zoom), 60);
}

TEST (ZoomerTest, DraggingAlongTurnsTheDrumAndPullingAwayResetsToTheCentre)
{
    // 200 long: radius 190; 8 pixels of drag turn the drum by one tick angle.
    const auto tick = 2.0f * std::asin (8.0f / 190.0f);
    // Half the range, 50, corresponds to a turn of 0.4 pi. Here the tick angle is about 0.0842, so
    // one tick is 50 * 0.0842 / 1.2566, or about 3.35, and the first case expects about 53.35.
    const auto oneTick = 50.0f * tick / (0.4f * juce::MathConstants<float>::pi);

    struct Case
    {
        const char* name;
        bool vertical;
        float start;
        juce::Point<float> from, to;
        float expected;
    };
    // Across its length the drum is 40 thick, and the pointer may stray 40 beyond either side,
    // from -40 to 80, before the value jumps to the centre. The pull-away cases start at 20 or 80,
    // so that a reset to 50 can be told from no change.
    const Case cases[] {
        { "one tick right", false, 50, { 100, 20 }, { 108, 20 }, 50 + oneTick },
        { "one tick left", false, 50, { 100, 20 }, { 92, 20 }, 50 - oneTick },
        { "from the maximum, no move", false, 100, { 100, 20 }, { 100, 20 }, 100 },
        { "far right", false, 50, { 100, 20 }, { 2000, 20 }, 100 },
        { "far left", false, 50, { 100, 20 }, { -2000, 20 }, 0 },
        { "80 below the top: still along", false, 20, { 100, 20 }, { 100, 80 }, 20 },
        { "more than 80 below", false, 20, { 100, 20 }, { 100, 80.5f }, 50 },
        { "more than 40 above", false, 20, { 100, 20 }, { 100, -40.5f }, 50 },
        { "vertical, one tick up", true, 50, { 20, 100 }, { 20, 92 }, 50 + oneTick },
        { "vertical, pulled aside", true, 80, { 20, 100 }, { 81, 100 }, 50 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Bound b (c.vertical ? juce::Rectangle<int> (0, 0, 40, 200) : juce::Rectangle<int> (0, 0, 200, 40), c.vertical);
        // Silent and without a property write, so the property and the single report checked below
        // both come from the drag, even in the case that does not move.
        b.zoomer.setValue (c.start);
        b.drag (c.from, c.to);
        EXPECT_NEAR (b.zoomer.getValue(), c.expected, 1e-3);
        EXPECT_NEAR (b.property(), c.expected, 1e-3);
        // Asserted rather than expected, because the next line reads the first element.
        ASSERT_EQ (b.reported.size(), 1u);
        EXPECT_NEAR (b.reported[0], c.expected, 1e-3);
    }
}

TEST (ZoomerTest, TheMarkerIsGreenExactlyAtTheCentre)
{
    struct Case
    {
        float value;
        bool vertical;
        bool green;
    };
    // The comparison with the centre has no tolerance: 50.01 already turns the marker red. No
    // range is set here, so the cases rest on the zoomer's default centre being 50.
    const Case cases[] { { 50, false, true }, { 50.01f, false, false }, { 0, false, false },
                         { 50, true, true },  { 90, true, false } };

    for (const auto& c : cases)
    {
        gui::Zoomer zoomer;
        zoomer.setVertical (c.vertical);
        zoomer.setBounds (c.vertical ? juce::Rectangle<int> (0, 0, 24, 120) : juce::Rectangle<int> (0, 0, 120, 24));
        zoomer.setValue (c.value);
        const auto image = quill::test::paintComponent (zoomer);
        const auto name = juce::String ("zoomer-") + (c.vertical ? "vertical-" : "horizontal-") + juce::String (c.value);
        quill::test::saveArtifact (image, name);

        EXPECT_EQ (greenPixels (image) > 0, c.green) << name;
        EXPECT_EQ (redPixels (image) > 0, ! c.green) << name;
        if (c.green)
        {
            EXPECT_GT (quill::test::countPixels (image, image.getBounds(),
                                                 [] (juce::Colour px) { return px.getARGB() == 0xff5eb273; }),
                       0)
                << "the marker's own green";
        }
        EXPECT_EQ (quill::test::argbAt (image, 0, 0), 0xff333333u);
        // The probe point swaps its coordinates with the orientation, (4, 1) lying and (1, 4)
        // standing.
        EXPECT_EQ (quill::test::argbAt (image, c.vertical ? 1 : 4, c.vertical ? 4 : 1), 0xff111111u) << "the frame";
    }
}

// Too short for ribs, or a centre on the edge of the range: no division by zero, no endless
// painting, never a value that is not a number.
TEST (ZoomerTest, DegenerateSizesAndRangesStayFinite)
{
    struct Case
    {
        int length;
        float min, max, centre;
    };
    // The first four rows vary the length. The others put the centre on an end of the range, which
    // leaves one half with no width, or both halves when the range is 50 to 50.
    const Case cases[] { { 12, 0, 100, 50 }, { 17, 0, 100, 50 }, { 18, 0, 100, 50 }, { 0, 0, 100, 50 },
                         { 200, 0, 100, 100 }, { 200, 0, 100, 0 }, { 200, 50, 50, 50 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.length) + " long, " + juce::String (c.min) + ".." + juce::String (c.max) + " around "
                      + juce::String (c.centre));
        Bound b ({ 0, 0, c.length, 40 });
        b.zoomer.setValueRange (c.min, c.max, c.centre);
        for (const float start : { c.min, c.centre, c.max })
        {
            b.zoomer.setValue (start);
            // The value carries over from one drag to the next, since it is set once per start.
            // The pointer stays at y 20, so each move counts as along the drum and not as a reset.
            for (const float dx : { -300.0f, -8.0f, 8.0f, 300.0f })
            {
                b.drag ({ 5, 20 }, { 5 + dx, 20 });
                EXPECT_TRUE (std::isfinite (b.zoomer.getValue()));
                EXPECT_TRUE (std::isfinite (b.property()));
                // With a range of 50 to 50 these two checks together pin the value to exactly 50.
                EXPECT_GE (b.zoomer.getValue(), c.min);
                EXPECT_LE (b.zoomer.getValue(), c.max);
            }
            // A zoomer of zero length has no area to make an image from.
            if (c.length > 0)
                quill::test::paintComponent (b.zoomer);
        }
    }
}
} // namespace zoomer_gui_test
} // namespace
