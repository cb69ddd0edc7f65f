/*
 * Moves the drawer inside a window that stays put and clips it: the drawer travels between the
 * window's local bounds and a place one window width to the side. Revealing and concealing both go
 * through slideTo, which starts the animation and times the callback separately. Both ends of the
 * slide come from the window's current size, so it must have its bounds before the drawer is
 * revealed.
 */
#include "engine/gadget/GadgetDrawerViewPort.h"

GadgetDrawerViewPort::GadgetDrawerViewPort (IGadget& gadget) : drawer (gadget) {}

GadgetDrawerViewPort::~GadgetDrawerViewPort()
{
    juce::Desktop::getInstance().getAnimator().cancelAnimation (&drawer, false);
}

juce::Rectangle<int> GadgetDrawerViewPort::calcBoundsOnDesktop (const juce::Rectangle<int>& body) const
{
    const auto size = drawer.calcDrawerSize();
    // For a body at x 100 and 300 wide with a drawer of 210, left gives -110 and right gives 400.
    const auto x = drawer.getOrientation() == GadgetDrawer::Orientation::left ? body.getX() - size : body.getRight();
    return { x, body.getY() + 5, size, body.getHeight() - 10 };
}

juce::Rectangle<int> GadgetDrawerViewPort::getHiddenBounds() const
{
    const auto w = getWidth();
    // The hidden place is on the body's side, so the drawer seems to come out from under the body.
    const auto x = drawer.getOrientation() == GadgetDrawer::Orientation::left ? w : -w;
    return { x, 0, w, getHeight() };
}

void GadgetDrawerViewPort::revealDrawer (std::function<void()> done)
{
    // Placed out of view before it becomes visible, so it does not flash up at its final place.
    drawer.setBounds (getHiddenBounds());
    addAndMakeVisible (drawer);
    slideTo (getLocalBounds(), std::move (done));
}

void GadgetDrawerViewPort::concealDrawer (std::function<void()> done)
{
    slideTo (getHiddenBounds(), std::move (done));
}

void GadgetDrawerViewPort::slideTo (juce::Rectangle<int> bounds, std::function<void()> done)
{
    juce::Desktop::getInstance().getAnimator().animateComponent (&drawer, bounds, 1.0f, slideMilliseconds, false, 1.0,
                                                                 1.0);
    if (! done)
        return;

    // The window may be closed, or its drawer replaced, before the delay is over.
    juce::Timer::callAfterDelay (doneDelayMilliseconds,
                                 [self = juce::Component::SafePointer<GadgetDrawerViewPort> (this),
                                  done = std::move (done)] {
                                     if (self != nullptr)
                                         done();
                                 });
}
