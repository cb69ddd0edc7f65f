#pragma once

#include "engine/gadget/IGadget.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// The main panel of a tool window: a narrow shelf along the top, a face in the window's
// gradient (or a picture) with rounded bottom corners, and a light highlight bar.
class GadgetBody : public juce::Component
{
public:
    explicit GadgetBody (IGadget& gadget);
    ~GadgetBody() override;

    void paint (juce::Graphics& g) override;
    void resized() override {}
    // Drawn on the face after the body itself, before onPaint.
    virtual void paintOverlays (juce::Graphics&) {}

    // Painted as the face instead of the gradient; not owned; null returns to the gradient.
    void setBackgroundImage (juce::Image* image) { backgroundImage = image; }

    // The bounds without the 6-pixel shelf.
    juce::Rectangle<float> getFrontBounds() const;
    // The front bounds less 10 pixels on every side: where the windows place their widgets.
    juce::Rectangle<float> getClientArea() const;

    std::function<void (juce::Graphics&)> onPaint;

private:
    juce::Image* backgroundImage = nullptr;
    IGadget& gadget;
};
