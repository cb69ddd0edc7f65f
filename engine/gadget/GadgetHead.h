#pragma once

#include "engine/gadget/IGadget.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

// The optional strip above a tool window's body, with rounded top corners.
class GadgetHead : public juce::Component
{
public:
    explicit GadgetHead (IGadget& gadget);
    ~GadgetHead() override;

    void paint (juce::Graphics& g) override;
    // Drawn after the head itself.
    virtual void postPaint (juce::Graphics&) {}

    // A colour paints the head flat; none paints it in the window's gradient. No repaint.
    void setColor (std::optional<juce::Colour> colour) { ownColour = colour; }

private:
    IGadget& gadget;
    std::optional<juce::Colour> ownColour;
};
