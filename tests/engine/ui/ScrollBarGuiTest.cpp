/*
 * Checks a scroll bar's layout, drags, arrows and painting, first alone and then wired to a
 * ScrollMgr. The bar only asks: a drag or an arrow sends the wanted position to onScroll, already
 * limited to the valid range, and the bar's own position stays until the owner assigns it. In the
 * wired test the manager is that owner, and its onChange hands position and sizes back to the bar.
 * The arrow buttons repeat on a timer, so that test has to pump the message loop.
 */
#include "engine/ui/ScrollBar.h"
#include "engine/ui/ScrollMgr.h"
#include "support/Pixels.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
namespace scroll_bar_gui_test
{
namespace
{
// Position and press point are separate because a drag is measured from where the thumb was
// grabbed.
juce::MouseEvent mouseEventOn (juce::Component& component, juce::Point<float> position, juce::Point<float> downAt)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position,
                             juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier),
                             juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &component, &component,
                             now, downAt, now, 1, false);
}

// A bar 20 x 200 (a track of 160 between the buttons) that records what it requests.
struct Bar
{
    // The position goes in before the sizes, the same order as in the manager test. The callback
    // comes last, so nothing from the setup can land in requests.
    Bar (float viewport, float content, float position = 0)
    {
        bar.setBounds (0, 0, 20, 200);
        bar.position = position;
        bar.setViewPortSize (viewport);
        bar.setContentSize (content);
        bar.onScroll = [this] (float p) { requests.push_back (p); };
    }

    void pressThumbAt (float yInThumb)
    {
        bar.mouseDown (mouseEventOn (bar.getThumb(), { 5, yInThumb }, { 5, yInThumb }));
    }

    // The pointer at a height of the bar while the thumb is held.
    void dragThumbTo (float yInBar, float grabbedAt)
    {
        // Drag events are relative to the thumb, so the thumb's top is subtracted. With the thumb
        // at 20, a pointer at 70 in the bar is at 50 in the thumb.
        const auto inThumb = yInBar - (float) bar.getThumb().getY();
        bar.mouseDrag (mouseEventOn (bar.getThumb(), { 5, inThumb }, { 5, grabbedAt }));
    }

    ui::ScrollBar bar;
    std::vector<float> requests;
};
} // namespace

TEST (ScrollBarTest, TheThumbShowsTheViewportsShareOfTheContentAndThePosition)
{
    struct Case
    {
        float viewport, content, position;
        juce::Rectangle<int> thumb;
    };
    // The length is 160 x viewport / content, so 1000 gives 16, raised to 20, and 200 gives 80.
    // The top is 20 + position / maximum x (160 - length): 450 of 900 gives 20 + 70 = 90. Content
    // of 0 gets the shortest thumb, not a full track.
    const Case cases[] {
        { 100, 1000, 0, { 0, 20, 20, 20 } },    // never shorter than 20
        { 100, 1000, 450, { 0, 90, 20, 20 } },  // half-way along the free 140
        { 100, 1000, 900, { 0, 160, 20, 20 } }, // at the bottom of the track
        { 100, 200, 0, { 0, 20, 20, 80 } },
        { 100, 200, 100, { 0, 100, 20, 80 } },
        { 100, 50, 0, { 0, 20, 20, 160 } }, // content smaller than the viewport fills the track
        { 100, 0, 0, { 0, 20, 20, 20 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.viewport) + " of " + juce::String (c.content) + " at " + juce::String (c.position));
        Bar b (c.viewport, c.content, c.position);
        EXPECT_EQ (b.bar.getThumb().getBounds(), c.thumb);
        EXPECT_EQ (b.bar.getUpButton().getBounds(), juce::Rectangle<int> (0, 0, 20, 20));
        EXPECT_EQ (b.bar.getDownButton().getBounds(), juce::Rectangle<int> (0, 180, 20, 20));
        // Content smaller than the viewport would give 50 - 100 = -50 without a lower limit.
        EXPECT_GE (b.bar.getMaximum(), 0);
    }
}

TEST (ScrollBarTest, DraggingTheThumbRequestsThePositionUnderThePointerWithoutMovingTheBar)
{
    struct Case
    {
        float content;
        float pointerY; // in the bar, with the thumb grabbed 10 pixels below its top
        float expected;
    };
    const Case cases[] {
        { 200, 70, 50 },    // (70 - 10 - 20) / 80 x 100
        { 200, 30, 0 },     // the thumb's top at the track's top
        { 200, 5, 0 },      // above the track: clamped
        { 200, 190, 100 },  // below it: clamped
        { 1000, 100, 450 }, // (100 - 10 - 20) / 140 x 900
        { 50, 120, 0 },     // a thumb that fills the track has nowhere to go
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.content) + " at " + juce::String (c.pointerY));
        Bar b (100, c.content);
        b.pressThumbAt (10);
        b.dragThumbTo (c.pointerY, 10);
        // Exactly one request: the press sends none, and the drag sends one even when the result
        // is the 0 where the bar already stands. For content 50 the free track is 0 long, so the
        // position cannot come from dividing by it.
        EXPECT_EQ (b.requests, std::vector<float> { c.expected });
        EXPECT_EQ (b.bar.position, 0) << "only the owner moves the bar";
    }

    // Presses and drags on the bar itself (not on its thumb) request nothing.
    Bar b (100, 200);
    // The thumb covers y 20 to 99 here, so 150 is on the bare track.
    b.bar.mouseDown (mouseEventOn (b.bar, { 5, 150 }, { 5, 150 }));
    b.bar.mouseDrag (mouseEventOn (b.bar, { 5, 160 }, { 5, 150 }));
    EXPECT_TRUE (b.requests.empty());
}

TEST (ScrollBarTest, TheArrowsRequestSteps)
{
    struct Case
    {
        float position, stepFactor;
        bool up;
        float expected;
    };
    // A step is 25 x stepFactor here. The results are clamped: 10 - 25 becomes 0, and 890 + 25
    // becomes 900, the content less the viewport.
    const Case cases[] {
        { 100, 1, true, 75 }, { 100, 1, false, 125 }, { 100, 2, true, 50 },
        { 10, 1, true, 0 },   { 890, 1, false, 900 },
    };

    for (const auto& c : cases)
    {
        Bar b (100, 1000, c.position);
        b.bar.stepFactor = c.stepFactor;
        auto& button = c.up ? b.bar.getUpButton() : b.bar.getDownButton();
        button.mouseDown (mouseEventOn (button, { 10, 10 }, { 10, 10 }));
        // The release ends the hold, so the repeat timer cannot add requests.
        button.mouseUp (mouseEventOn (button, { 10, 10 }, { 10, 10 }));
        EXPECT_EQ (b.requests, std::vector<float> { c.expected }) << c.position << (c.up ? " up" : " down");
    }
}

TEST (ScrollBarTest, HoldingAnArrowRepeatsAfterHalfASecondUntilTheRelease)
{
    int clicks = 0;
    ui::ScrollBarButton button (ui::ScrollBarButton::Direction::downOrRight);
    button.setBounds (0, 0, 20, 20);

    button.mouseDown (mouseEventOn (button, { 10, 10 }, { 10, 10 }));
    EXPECT_FALSE (button.isRepeating()) << "a button without a callback starts no timer";

    button.onClick = [&clicks] { ++clicks; };
    button.mouseDown (mouseEventOn (button, { 10, 10 }, { 10, 10 }));
    EXPECT_EQ (clicks, 1) << "one step at the press";
    // Timers fire only while messages are pumped. 400 ms stays clear of the 500 ms delay before
    // the first repeat.
    quill::test::pumpMessagesFor (400);
    EXPECT_EQ (clicks, 1) << "nothing more before 500 ms";
    // Waits for a count and not for a fixed time, since the tick rate depends on the machine's
    // load. Four clicks are the one at the press and three repeats.
    EXPECT_TRUE (quill::test::pumpMessagesUntil ([&clicks] { return clicks >= 4; }, 2000)) << "then one step a tick";

    button.mouseUp (mouseEventOn (button, { 10, 10 }, { 10, 10 }));
    // Read after the release because the wait may end with more than four clicks.
    const auto atRelease = clicks;
    quill::test::pumpMessagesFor (200);
    EXPECT_EQ (clicks, atRelease);
    EXPECT_FALSE (button.isRepeating());
}

// The way the lists use the pair: the bar asks, the manager decides, and the bar shows it.
TEST (ScrollBarTest, WiredToAManagerTheBarFollowsThePositionTheManagerKeeps)
{
    ui::ScrollBar bar;
    ui::ScrollMgr mgr;
    bar.setBounds (0, 0, 20, 200);
    bar.onScroll = [&mgr] (float p) { mgr.setScrollPos (p); };
    mgr.onChange = [&bar] (float p, float viewport, float content) {
        bar.position = p;
        bar.setViewPortSize (viewport);
        bar.setContentSize (content);
    };
    // The sizes are set after the wiring, so the bar learns them through onChange.
    mgr.setViewPortSize (100);
    mgr.setContentSize (200);

    auto& down = bar.getDownButton();
    // Each press goes from the button through onScroll to the manager and back through onChange.
    // The fourth reaches the maximum of 200 - 100, and the fifth asks for 100 again, which changes
    // nothing.
    for (int i = 0; i < 5; ++i)
    {
        down.mouseDown (mouseEventOn (down, { 10, 10 }, { 10, 10 }));
        down.mouseUp (mouseEventOn (down, { 10, 10 }, { 10, 10 }));
    }
    EXPECT_EQ (mgr.getScrollPos(), 100) << "25, 50, 75, 100, then the end";
    EXPECT_EQ (bar.position, 100);
    EXPECT_EQ (bar.getThumb().getBounds(), juce::Rectangle<int> (0, 100, 20, 80));

    mgr.setContentSize (150);
    EXPECT_EQ (bar.position, 50) << "less content pulls the position back";
    // The thumb is now 160 x 100 / 150, about 106.7 long, which leaves 53.3 free. At the maximum
    // its top is 20 + 53 = 73.
    EXPECT_EQ (bar.getThumb().getY(), 20 + juce::roundToInt (50.0f / 50.0f * (160 - 160.0f * 100 / 150)));
}

TEST (ScrollBarTest, PaintsArrowsThumbAndShadow)
{
    Bar b (100, 200, 0);
    auto image = quill::test::paintComponent (b.bar);
    quill::test::saveArtifact (image, "scroll-bar");

    // The thumb is 80 long and covers y 20 to 99, so 150 shows the track and the grip lines at 56,
    // 60 and 64 are centred on its middle.
    EXPECT_EQ (quill::test::argbAt (image, 10, 150), 0xff333333u) << "the track";
    EXPECT_EQ (quill::test::argbAt (image, 0, 0), 0xff666666u) << "the button outline";
    EXPECT_EQ (quill::test::argbAt (image, 10, 5), 0xffddddddu) << "the up arrow's point";
    EXPECT_NE (quill::test::argbAt (image, 10, 17), 0xffddddddu) << "nothing below the up arrow's base";
    EXPECT_EQ (quill::test::argbAt (image, 10, 195), 0xffddddddu) << "the down arrow's point";
    EXPECT_NE (quill::test::argbAt (image, 10, 184), 0xffddddddu) << "nothing above the down arrow's base";
    EXPECT_EQ (quill::test::argbAt (image, 10, 30), 0xff666666u) << "the thumb's body";
    EXPECT_EQ (quill::test::argbAt (image, 15, 56), 0xff666666u) << "beside the grip";
    EXPECT_EQ (quill::test::argbAt (image, 10, 58), 0xff666666u) << "between its lines";
    for (const int y : { 56, 60, 64 })
        EXPECT_NE (quill::test::argbAt (image, 10, y), 0xff666666u) << "the grip line at " << y;

    // The event goes straight to the thumb, and the bar is painted again because the first image
    // keeps the unlit colour.
    b.bar.getThumb().mouseEnter (mouseEventOn (b.bar.getThumb(), { 5, 5 }, { 5, 5 }));
    image = quill::test::paintComponent (b.bar);
    EXPECT_EQ (quill::test::argbAt (image, 10, 30), juce::Colour (0xff666666).brighter (0.4f).getARGB()) << "lit under the mouse";
}
} // namespace scroll_bar_gui_test
} // namespace
