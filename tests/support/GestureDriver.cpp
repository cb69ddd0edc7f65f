/*
 * Plays mouse and key gestures on a component through the peer of a real desktop window, so events
 * take the framework's own dispatch instead of going straight to a handler. The component is
 * borrowed into that window for the driver's lifetime and then handed back to its parent. Larger
 * gestures are built from press, dragTo and release, which share the held keys, the held button,
 * the last position and a clock of their own. The framework's global modifier record is kept in
 * step with them.
 */
#include "support/GestureDriver.h"

namespace quill::test
{
// The old parent and position are read in the initialisers, before the component is moved into the
// window and both are lost.
GestureDriver::GestureDriver (juce::Component& c, juce::Point<int> screenPosition)
    : component (c), previousParent (c.getParentComponent()), previousPosition (c.getPosition())
{
    window.setBounds (juce::Rectangle<int> (screenPosition.x, screenPosition.y, c.getWidth(), c.getHeight()));
    window.addAndMakeVisible (component);
    // At the window's origin, a position in the component is also one in the window, which is what
    // the peer expects.
    component.setTopLeftPosition (0, 0);
    // This creates the peer; without one, mouse and wheel events are dropped and key returns
    // false.
    window.addToDesktop (juce::ComponentPeer::windowIsTemporary);
    window.setVisible (true);
    // Far from the last click of any earlier gesture, so no press counts as a double click.
    time = juce::Time::currentTimeMillis() + 10000;
}

GestureDriver::~GestureDriver()
{
    // The record is global, so a driver destroyed in mid-press would otherwise leave keys or a
    // button held for later tests.
    juce::ModifierKeys::currentModifiers = juce::ModifierKeys();
    window.removeChildComponent (&component);
    component.setTopLeftPosition (previousPosition);

    if (previousParent != nullptr)
        previousParent->addChildComponent (component);
}

void GestureDriver::setKeys (int keys)
{
    heldKeys = keys;
    // Code that asks for the current modifiers outside an event reads this record, so it holds the
    // button as well as the keys.
    juce::ModifierKeys::currentModifiers = juce::ModifierKeys (keys | heldButton);
}

void GestureDriver::send (juce::Point<float> position, juce::ModifierKeys modifiers)
{
    // Kept for release, which lets go where the pointer last was.
    last = position;
    auto* peer = window.getPeer();
    jassert (peer != nullptr);

    if (peer == nullptr)
        return;

    // Each event comes 20 ms after the one before. Two clicks in a row at one place thus press 60
    // ms apart, close enough to count as a double click.
    time += 20;
    peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position, modifiers,
                            juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, time);
}

void GestureDriver::move (juce::Point<float> position, int keys)
{
    setKeys (keys);
    send (position, juce::ModifierKeys (keys));
}

void GestureDriver::press (juce::Point<float> position, int keys)
{
    // The pointer arrives before it presses, as a real one does.
    move (position, keys);
    // Set only after the move, so the pointer arrives with no button down and the press is seen as
    // a change.
    heldButton = juce::ModifierKeys::leftButtonModifier;
    setKeys (keys);
    send (position, juce::ModifierKeys (keys | heldButton));
}

void GestureDriver::rightPress (juce::Point<float> position, int keys)
{
    move (position, keys);
    heldButton = juce::ModifierKeys::rightButtonModifier;
    setKeys (keys);
    send (position, juce::ModifierKeys (keys | heldButton));
}

void GestureDriver::dragTo (juce::Point<float> position)
{
    send (position, juce::ModifierKeys (heldKeys | heldButton));
}

void GestureDriver::dragThrough (std::initializer_list<juce::Point<float>> positions)
{
    for (const auto& p : positions)
        dragTo (p);
}

void GestureDriver::release()
{
    // The framework reads the keys of the release from the event; the record is cleared after.
    heldButton = 0;
    juce::ModifierKeys::currentModifiers = juce::ModifierKeys (heldKeys);
    send (last, juce::ModifierKeys (heldKeys));
    // The keys go up with the button, so the next gesture starts with none held.
    setKeys (none);
}

void GestureDriver::click (juce::Point<float> position, int keys)
{
    press (position, keys);
    release();
}

void GestureDriver::rightClick (juce::Point<float> position, int keys)
{
    rightPress (position, keys);
    release();
}

void GestureDriver::drag (juce::Point<float> from, std::initializer_list<juce::Point<float>> through, int keys)
{
    press (from, keys);
    dragThrough (through);
    release();
}

void GestureDriver::wheel (juce::Point<float> position, float deltaY, int keys)
{
    // The pointer goes there first with the keys down. The wheel call takes no modifiers of its
    // own, so the keys reach it through the global record.
    move (position, keys);
    juce::MouseWheelDetails details {};
    details.deltaX = 0.0f;
    details.deltaY = deltaY;
    details.isReversed = false;
    details.isSmooth = false;
    details.isInertial = false;

    if (auto* peer = window.getPeer())
        peer->handleMouseWheel (juce::MouseInputSource::InputSourceType::mouse, position, time += 20, details);

    setKeys (none);
}

bool GestureDriver::key (const juce::KeyPress& keyPress)
{
    auto* peer = window.getPeer();

    if (peer == nullptr)
        return false;

    // A key press during a drag replaces the held keys, and afterwards the record goes back to the
    // held button alone: a Shift drag continues without Shift.
    juce::ModifierKeys::currentModifiers = keyPress.getModifiers();
    const auto used = peer->handleKeyPress (keyPress);
    setKeys (none);
    return used;
}
} // namespace quill::test
