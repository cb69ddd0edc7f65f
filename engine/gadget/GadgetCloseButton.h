#pragma once

#include "engine/gadget/IGadget.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// The small tab with a cross that closes a tool window.
class GadgetCloseButton : public juce::Component
{
public:
    explicit GadgetCloseButton (IGadget& gadget);
    ~GadgetCloseButton() override;

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    // Calls onClick on every release that follows a press, wherever the pointer is, as the
    // last thing it does: the callback may delete the window and this button with it.
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics& g) override;

    std::function<void()> onClick;

private:
    bool pressed = false;
    bool hover = false;
    juce::Image image;
    IGadget& gadget;
};
