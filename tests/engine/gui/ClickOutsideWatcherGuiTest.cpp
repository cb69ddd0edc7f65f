#include "engine/gui/ClickOutsideWatcher.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace
{
namespace click_outside_watcher_gui_test
{
namespace
{
// A window on the desktop holding the watched component at (50, 40, 100, 60).
struct Window
{
    explicit Window (juce::Rectangle<int> bounds)
    {
        window.setBounds (bounds);
        window.addToDesktop (0);
        window.setVisible (true);
        target.setBounds (50, 40, 100, 60);
        window.addAndMakeVisible (target);
        target.addAndMakeVisible (child);
        child.setBounds (10, 10, 20, 20);
    }

    // Presses and releases the left button at a point of the window, as the system would.
    void click (juce::Point<float> position)
    {
        auto* peer = window.getPeer();
        ASSERT_NE (peer, nullptr);
        const auto now = juce::Time::currentTimeMillis();
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position,
                                juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier),
                                juce::MouseInputSource::defaultPressure, 0.0f, now);
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position, juce::ModifierKeys(),
                                juce::MouseInputSource::defaultPressure, 0.0f, now + 10);
    }

    juce::Component window, target, child;
};

juce::MouseEvent pressOn (juce::Component& component, juce::Point<float> position)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position,
                             juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier),
                             juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &component, &component,
                             now, position, now, 1, false);
}
} // namespace

// Where a press counts: the point is taken on the screen, rounded, and the target's right
// and bottom edges lie outside it.
TEST (ClickOutsideWatcherTest, APressCountsAsOutsideBeyondTheTargetsScreenBounds)
{
    Window w ({ 100, 100, 300, 200 });
    ClickOutsideWatcher watcher;
    int calls = 0;
    watcher.onClickOutside = [&] { ++calls; };
    watcher.setTarget (&w.target);

    struct Case
    {
        float dx, dy; // from the target's top-left corner on the screen
        bool outside;
    };
    const Case cases[] {
        { 0, 0, false },      { 10, 59, false },    { 99.4f, 59.4f, false },
        { -0.5f, 10, false }, // rounds onto the left edge
        { -0.6f, 10, true },  { 99.5f, 10, true }, // rounds onto the right edge
        { 100, 10, true },    { 10, 60, true },     { -20, -20, true },
    };

    const auto origin = (w.target.getScreenPosition() - w.window.getScreenPosition()).toFloat();
    for (const auto& c : cases)
    {
        calls = 0;
        watcher.mouseDown (pressOn (w.window, origin + juce::Point<float> (c.dx, c.dy)));
        EXPECT_EQ (calls, c.outside ? 1 : 0) << c.dx << ", " << c.dy;
    }

    // Nothing happens while the target is hidden, without a target, or without a callback.
    calls = 0;
    w.target.setVisible (false);
    watcher.mouseDown (pressOn (w.window, { 1, 1 }));
    w.target.setVisible (true);
    watcher.setTarget (nullptr);
    watcher.mouseDown (pressOn (w.window, { 1, 1 }));
    EXPECT_EQ (calls, 0);
    watcher.setTarget (&w.target);
    watcher.onClickOutside = nullptr;
    watcher.mouseDown (pressOn (w.window, { 1, 1 }));
}

// Presses reach the watcher from every window of the application while it has a target.
TEST (ClickOutsideWatcherTest, ItHearsPressesInEveryWindowOnlyWhileItHasATarget)
{
    Window first ({ 100, 100, 300, 200 });
    Window second ({ 500, 100, 300, 200 });
    int calls = 0;
    {
        ClickOutsideWatcher watcher;
        watcher.onClickOutside = [&] { ++calls; };
        watcher.setTarget (&first.target);
        watcher.setTarget (&first.target);

        second.click ({ 20, 20 });
        EXPECT_EQ (calls, 1) << "a press in another window, heard once";
        first.click ({ 65, 55 });
        EXPECT_EQ (calls, 1) << "a press in the target's child is inside";
        first.click ({ 10, 10 });
        EXPECT_EQ (calls, 2);

        watcher.setTarget (nullptr);
        second.click ({ 20, 20 });
        EXPECT_EQ (calls, 2) << "no target, no listening";

        watcher.setTarget (&second.target);
        first.click ({ 65, 55 });
        EXPECT_EQ (calls, 3) << "the new target's window is the only inside";
    }
    second.click ({ 20, 20 });
    EXPECT_EQ (calls, 3) << "a destroyed watcher has left the desktop";
}
} // namespace click_outside_watcher_gui_test
} // namespace
