#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <initializer_list>

namespace quill::test
{
// Drives a real component with the mouse and the keyboard as the platform would: the component
// fills a desktop window of its own, and every event goes in through the window's peer, so the
// framework finds the component under the pointer, builds drag distances and click counts, and
// global mouse listeners hear the events. While a gesture runs, the framework's record of the
// held keys (`juce::ModifierKeys::currentModifiers`, which snapping reads) holds its Shift,
// Ctrl or Alt; it is cleared after each release, click, wheel turn and key press.
//
// Positions are local to the component. Needs a display (tests named *GuiTest.cpp).
class GestureDriver
{
public:
    // Held keys for a gesture.
    enum Keys
    {
        none = 0,
        shift = juce::ModifierKeys::shiftModifier,
        ctrl = juce::ModifierKeys::ctrlModifier,
        alt = juce::ModifierKeys::altModifier,
    };

    // The window is placed at the screen position; the component keeps its size.
    explicit GestureDriver (juce::Component& component, juce::Point<int> screenPosition = { 60, 60 });
    ~GestureDriver();

    GestureDriver (const GestureDriver&) = delete;
    GestureDriver& operator= (const GestureDriver&) = delete;

    void move (juce::Point<float> position, int keys = none);
    void press (juce::Point<float> position, int keys = none);
    void rightPress (juce::Point<float> position, int keys = none);
    // Moves the held button to the position (in one step).
    void dragTo (juce::Point<float> position);
    // Moves the held button through each position in turn.
    void dragThrough (std::initializer_list<juce::Point<float>> positions);
    void release();

    void click (juce::Point<float> position, int keys = none);
    void rightClick (juce::Point<float> position, int keys = none);
    // Press, drags through the points, release.
    void drag (juce::Point<float> from, std::initializer_list<juce::Point<float>> through, int keys = none);

    // One wheel turn at the position; deltaY positive turns away from the user.
    void wheel (juce::Point<float> position, float deltaY, int keys = none);
    // A key press sent to the window (the focused component hears it first).
    bool key (const juce::KeyPress& keyPress);

    juce::Component& getWindow() { return window; }

private:
    void send (juce::Point<float> position, juce::ModifierKeys modifiers);
    void setKeys (int keys);

    juce::Component& component;
    juce::Component window;
    juce::Component* previousParent = nullptr;
    juce::Point<int> previousPosition;
    juce::Point<float> last;
    int heldKeys = none;
    int heldButton = 0;
    juce::int64 time = 0;
};
} // namespace quill::test
