/*
 * Hands mouse events straight to a knob's handlers and reads the result from the bound tree
 * property and the knob itself. A drag turns the pointer's direction from the centre into a value
 * from 0 to 1 and writes it to the tree, from which the knob takes what it shows.
 */
#include "engine/gadget/GadgetKnob.h"
#include "support/Pixels.h"

#include <gtest/gtest.h>

namespace
{
namespace gadget_knob_gui_test
{
namespace
{
using quill::test::makeMouseEvent;

TEST (GadgetKnobTest, DragsWriteTheAngleAsAValueAndSmallOnesAreIgnored)
{
    const juce::Identifier level ("level");
    // The values fit a 270 degree sweep with 0.5 straight up from the centre (20, 20): due right
    // is 90 degrees, so 0.5 + 90/270 = 5/6. Straight down clamps to 1.0, and one pixel to its left
    // to 0.0. Points 9 and 10 pixels from the centre are ignored, although (20, 30) would
    // otherwise give 1.0.
    const std::tuple<float, float, double> cases[] { { 29, 20, 0.5 },      { 20, 40, 1.0 },     { 19, 40, 0.0 },
                                                     { 40, 20, 5.0 / 6.0 }, { 0, 20, 1.0 / 6.0 }, { 20, 0, 0.5 },
                                                     { 20, 30, 0.5 } };
    for (const auto& [x, y, expected] : cases)
    {
        juce::ValueTree tree ("STATE");
        tree.setProperty (level, 0.5, nullptr);
        GadgetKnob knob;
        knob.setSize (40, 40);
        knob.attachValueTreeProperty (tree, level);

        knob.mouseDown (makeMouseEvent (knob, { x, y }));
        EXPECT_DOUBLE_EQ ((double) tree[level], 0.5) << "a press alone changes nothing";
        knob.mouseDrag (makeMouseEvent (knob, { x, y }));
        EXPECT_NEAR ((double) tree[level], expected, 1e-6) << x << "," << y;
        EXPECT_NEAR (knob.getValue(), expected, 1e-6) << "shown from the tree";
    }
}

TEST (GadgetKnobTest, UnboundKnobKeepsItsValue)
{
    GadgetKnob knob;
    knob.setSize (40, 40);
    // On a bound knob this drag gives 1/6; with no tree to write to, the initial 1.0 stays.
    knob.mouseDrag (makeMouseEvent (knob, { 0, 20 }));
    EXPECT_FLOAT_EQ (knob.getValue(), 1.0f);

    juce::ValueTree tree ("STATE"); // bound to a property that does not exist yet
    knob.attachValueTreeProperty (tree, "level");
    EXPECT_FLOAT_EQ (knob.getValue(), 1.0f);
    tree.setProperty ("level", 0.25, nullptr);
    EXPECT_FLOAT_EQ (knob.getValue(), 0.25f);
}

TEST (GadgetKnobTest, IndicatorPointsUpAtTheMiddleValue)
{
    juce::ValueTree tree ("STATE");
    tree.setProperty ("level", 0.5, nullptr);
    GadgetKnob knob;
    knob.setSize (40, 40);
    knob.attachValueTreeProperty (tree, "level");

    EXPECT_NEAR (knob.getIndicatorCentre().x, 20.0f, 1e-4f);
    EXPECT_NEAR (knob.getIndicatorCentre().y, 1.5f, 1e-4f);
    const auto image = quill::test::paintComponent (knob);
    const auto dot = image.getPixelAt (20, 2);
    EXPECT_NEAR (dot.getRed(), 0x80, 12);
    EXPECT_EQ (dot.getRed(), dot.getBlue());

    tree.setProperty ("level", 0.0, nullptr);
    EXPECT_LT (knob.getIndicatorCentre().x, 20.0f);
    EXPECT_GT (knob.getIndicatorCentre().y, 20.0f) << "the lowest value points down-left";
}
} // namespace
} // namespace gadget_knob_gui_test
} // namespace
