#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// Reports a mouse press anywhere in the application outside one component (its children
// count as inside; other windows, pop-ups it opened included, as outside). It listens to
// every press of the desktop while it has a target.
class ClickOutsideWatcher : private juce::MouseListener
{
public:
    ClickOutsideWatcher() = default;
    ~ClickOutsideWatcher() override;

    // The watched component, not owned; null stops watching.
    void setTarget (juce::Component* newTarget);

    void mouseDown (const juce::MouseEvent& event) override;

    std::function<void()> onClickOutside;

private:
    juce::Component* target = nullptr;

    JUCE_DECLARE_NON_COPYABLE (ClickOutsideWatcher)
};
