#pragma once

#include "engine/gadget/GadgetBody.h"
#include "engine/gadget/GadgetCloseButton.h"
#include "engine/gadget/GadgetDrawerViewPort.h"
#include "engine/gadget/GadgetHead.h"
#include "engine/gadget/GadgetState.h"
#include "engine/gadget/IGadget.h"

#include <functional>
#include <memory>
#include <optional>

// The floating tool window of the second generation: a body with an optional head above
// it, a close button, a soft drop shadow and optionally a drawer beside the body. It is
// dragged by its head and body, writes its position into the tool's state, and fills the
// monitor's user area when maximized. Tools derive their windows from it.
class Gadget2 : public juce::Component, public IGadget
{
public:
    explicit Gadget2 (GadgetState state);
    ~Gadget2() override;

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void paintOverChildren (juce::Graphics& g) override;
    void resized() override;
    void moved() override;

    juce::Colour getColour() override { return gradientStart; }
    void toggleDrawer() override;
    virtual void paintBodyOverlays (juce::Graphics&) {}
    // Does nothing: the close button calls onClose, which the tool wires.
    void close() override {}
    juce::Colour getGradientEndColour() override { return gradientEnd; }
    // Horizontal, across the whole window as wide as it is now.
    juce::ColourGradient getGradient() override;
    virtual void paintOverlays (juce::Graphics&) {}
    virtual void afterResized() {}
    virtual void afterPaint (juce::Graphics&) {}
    virtual void afterMouseDown (const juce::MouseEvent&) {}
    virtual void afterMoved() {}

    void setBodyWidth (int width);
    void setBodyHeight (int height);
    void setHeadVisible (bool shouldBeVisible);
    void setGradient (juce::Colour start, juce::Colour end);
    void setHeadColor (std::optional<juce::Colour> colour);
    void setOverlayColor (juce::Colour colour) { overlayColour = colour; }
    juce::Colour getOverlayColor() const { return overlayColour; }

    juce::Rectangle<int> getBodyBounds() const { return body.getBounds(); }
    juce::Rectangle<int> getHeadBounds() const { return head.getBounds(); }
    juce::Rectangle<float> getBodyClientArea() const;
    juce::Rectangle<float> getHeadClientArea() const;
    juce::Rectangle<int> getCloseButtonBounds() const { return closeButton.getBounds(); }

    // Draws the title right-aligned at the top of the body's client area, in the display
    // face at 17 points, in the context's current colour.
    void paintOverlayTitle (juce::Graphics& g, juce::String title);

    // Writes "maximized" and fills the user area of the monitor the window is on.
    void maximize();
    // Within 2 pixels of the monitor's user area in both width and height.
    bool isMaximizedSize() const;

    // A drawer with the content (not owned) on the given side; a size of -1 means 200.
    // Null content removes the drawer.
    void setDrawer (juce::Component* content, GadgetDrawer::Orientation side, int clientAreaSize);
    void setHasDrawer (bool hasDrawer);
    bool isDrawerOpen() const;
    juce::Component* getDrawerContent() const;
    GadgetDrawerViewPort* getDrawerViewPort() const { return drawerViewPort.get(); }
    // Closes the drawer and calls done once its view port has left the desktop. Without a
    // drawer nothing happens and done is not called.
    void concealDrawer (std::function<void()> done);
    // Shows the content (not owned) in the drawer: slides it out when no drawer is open, in
    // when it is the one shown, and otherwise slides the open drawer in and this one out
    // after it. The content must outlive the swap.
    void toggleDrawerWith (juce::Component& content, GadgetDrawer::Orientation side, int clientAreaSize);

    // Called by the close button as the last thing it does, so it may delete the window.
    std::function<void()> onClose;

protected:
    GadgetBody body { *this };
    GadgetHead head { *this };

private:
    void updateSize();
    void concealThen (std::function<void()> done);

    bool headVisible = false;
    int bodyWidth = 200;
    int bodyHeight = 206;
    const int margin = 10;
    juce::ComponentDragger dragger;
    juce::Colour gradientStart { 0xff999999 };
    juce::Colour gradientEnd = gradientStart.darker (0.7f);
    juce::Colour overlayColour { 0xfffefefe };
    GadgetCloseButton closeButton { *this };
    GadgetState state;
    std::unique_ptr<GadgetDrawerViewPort> drawerViewPort;
};
