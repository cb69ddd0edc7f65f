/*
 * Checks a round button whose clickable area, click timing and face colour are its own. The
 * handlers are called directly, and the offset of the front image serves as the visible sign of
 * the resting, hovered and pressed states.
 */
#include "engine/gadget/GadgetMainButton.h"
#include "support/Pixels.h"

#include <gtest/gtest.h>

namespace
{
namespace gadget_main_button_gui_test
{
namespace
{
using quill::test::makeMouseEvent;
using quill::test::paintComponent;

TEST (GadgetMainButtonTest, OnlyTheCircleAroundSixtySixtyTakesPresses)
{
    GadgetMainButton button;
    button.setSize (300, 300); // the circle does not grow with the component
    // The limit is a distance of 60 from (60, 60), the edge included: (60, 120) is exactly 60 away
    // and hits, (60, 121) is 61 away and misses. (10, 10) lies inside the enclosing square but
    // about 70.7 away, so it misses too.
    const std::tuple<int, int, bool> cases[] { { 10, 10, false }, { 60, 5, true },  { 60, 120, true }, { 60, 121, false },
                                               { 0, 60, true },   { -1, 60, false }, { 60, 60, true },  { 150, 150, false } };
    for (const auto& [x, y, hit] : cases)
        EXPECT_EQ (button.hitTest (x, y), hit) << x << "," << y;
}

TEST (GadgetMainButtonTest, ClickRunsAtThePressAndTheFrontFollowsTheState)
{
    GadgetMainButton button;
    button.setSize (146, 148);
    std::vector<juce::Point<float>> offsetsAtClick;
    // Records the offset at the moment of the call, which shows whether the click comes before or
    // after the change to the pressed state.
    button.onClick = [&] { offsetsAtClick.push_back (button.getFrontOffset()); };

    EXPECT_EQ (button.getFrontOffset(), juce::Point<float> (-3.0f, -3.0f));
    button.mouseEnter (makeMouseEvent (button, { 60, 60 }));
    EXPECT_EQ (button.getFrontOffset(), juce::Point<float> (-3.5f, -3.5f));
    button.mouseDown (makeMouseEvent (button, { 60, 60 }));
    ASSERT_EQ (offsetsAtClick.size(), 1u);
    EXPECT_EQ (offsetsAtClick[0], juce::Point<float> (-3.5f, -3.5f)) << "called before it shows itself pressed";
    EXPECT_EQ (button.getFrontOffset(), juce::Point<float> (-2.0f, -2.0f));
    button.mouseUp (makeMouseEvent (button, { 60, 60 }));
    EXPECT_EQ (button.getFrontOffset(), juce::Point<float> (-3.0f, -3.0f)) << "even with the pointer still over it";
    EXPECT_EQ (offsetsAtClick.size(), 1u);
}

TEST (GadgetMainButtonTest, FaceShowsTheGradientAndBrightensUnderThePointer)
{
    GadgetMainButton button;
    button.setSize (146, 148);
    // Both ends have the same colour, so the face can be compared exactly without working out a
    // position along the gradient.
    button.setBgGradient (juce::ColourGradient (juce::Colour (0xff803020), 0, 0, juce::Colour (0xff803020), 0, 120, false));

    const auto resting = paintComponent (button);
    EXPECT_EQ (resting.getPixelAt (60, 85), juce::Colour (0xff803020));
    EXPECT_EQ (resting.getPixelAt (1, 140).getAlpha(), 0) << "nothing outside the back image's circle";

    button.mouseEnter (makeMouseEvent (button, { 60, 60 }));
    EXPECT_EQ (paintComponent (button).getPixelAt (60, 85), juce::Colour (0xff803020).brighter (0.5f));
}
} // namespace
} // namespace gadget_main_button_gui_test
} // namespace
