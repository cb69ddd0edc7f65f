/*
 * Hooks a global mouse listener into the desktop while a target is set, turns each press into
 * screen coordinates and calls back when the point misses the target's screen bounds.
 */
#include "engine/gui/ClickOutsideWatcher.h"

ClickOutsideWatcher::~ClickOutsideWatcher()
{
    if (target != nullptr)
        juce::Desktop::getInstance().removeGlobalMouseListener (this);
}

void ClickOutsideWatcher::setTarget (juce::Component* newTarget)
{
    // Removing before adding keeps a single registration, also when one target replaces another or
    // is set twice.
    if (target != nullptr)
        juce::Desktop::getInstance().removeGlobalMouseListener (this);

    target = newTarget;

    if (target != nullptr)
        juce::Desktop::getInstance().addGlobalMouseListener (this);
}

void ClickOutsideWatcher::mouseDown (const juce::MouseEvent& event)
{
    if (target == nullptr || ! target->isShowing() || event.eventComponent == nullptr)
        return;

    // roundToInt rounds halves to the even neighbour.
    const auto screen = event.eventComponent->localPointToGlobal (event.position);
    const juce::Point<int> point (juce::roundToInt (screen.x), juce::roundToInt (screen.y));

    if (target->getScreenBounds().contains (point))
        return;

    if (onClickOutside)
        onClickOutside();
}
