#pragma once

#include "engine/gadget/GadgetBody.h"
#include "engine/gadget/GadgetCloseButton.h"
#include "engine/gadget/GadgetHead.h"
#include "engine/gadget/IGadget.h"

#include <functional>

// The first generation of the floating tool window, kept for the tools built on it. The
// derived window supplies its geometry through the virtual getters, makes its own body and
// head and hands them over (they are not owned here); the tool sizes the window to
// getViewWidth() x getViewHeight(), places it and puts it on the desktop.
class Gadget : public IGadget, public juce::Component, public juce::ComponentListener
{
public:
    Gadget();

    juce::Colour getColour() override { return juce::Colour (0xff999999); }
    juce::Colour getGradientEndColour() override { return getColour().darker (0.3f); }
    juce::ColourGradient getGradient() override;
    void toggleDrawer() override {}
    void close() override;

    virtual int getHeadHeight() { return 0; }
    virtual int getBodyHeight() { return 206; }
    virtual int getBodyWidth() { return 200; }

    void componentMovedOrResized (juce::Component& component, bool wasMoved, bool wasResized) override;
    void resized() override;
    void moved() override {}
    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    ~Gadget() override;

    void setBody (GadgetBody* body);
    void setHead (GadgetHead* head);
    // One more component that drags the window; null is ignored.
    void addDragger (juce::Component* component);

    // Sizes the window to its view, places it at the state's "x" and "y" (centred on the
    // screen without them) and shows it on the desktop, undecorated and always on top.
    void showAt (const juce::ValueTree& state);

    int getViewWidth() { return getBodyWidth() + 10; }
    int getViewHeight() { return getHeadHeight() + getBodyHeight() + 40; }

    juce::Rectangle<int> getCloseButtonBounds() const { return closeButton.getBounds(); }

    std::function<void()> onClose;

private:
    // Weak, so that a body or head that dies before the window is simply let go.
    SafePointer<GadgetBody> body;
    SafePointer<GadgetHead> head;
    juce::Array<SafePointer<juce::Component>> draggers;
    juce::ComponentDragger dragger;
    GadgetCloseButton closeButton { *this };
};
