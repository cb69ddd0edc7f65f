#pragma once

#include "engine/gadget/GadgetDrawer.h"

#include <functional>

// The borderless desktop window beside a tool window in which its drawer slides out and
// back. It paints nothing itself, so it is transparent wherever the drawer is not.
class GadgetDrawerViewPort : public juce::Component
{
public:
    explicit GadgetDrawerViewPort (IGadget& gadget);
    ~GadgetDrawerViewPort() override;

    void paint (juce::Graphics&) override {}

    void setDrawerContent (juce::Component* content) { drawer.setContent (content); }
    juce::Component* getDrawerContent() const { return drawer.getContent(); }
    void setDrawerOrientation (GadgetDrawer::Orientation orientation) { drawer.setOrientation (orientation); }
    void setDrawerClientAreaSize (int size) { drawer.setClientAreaSize (size); }
    GadgetDrawer& getDrawer() { return drawer; }

    // The view port's screen bounds beside a body at the given screen bounds: as wide as
    // the drawer and 5 pixels shorter than the body at top and bottom.
    juce::Rectangle<int> calcBoundsOnDesktop (const juce::Rectangle<int>& body) const;

    // Slide the drawer out of (or back into) the window's side over 200 ms, and call done
    // 210 ms from now. done is skipped when this view port no longer exists by then.
    void revealDrawer (std::function<void()> done);
    void concealDrawer (std::function<void()> done);

    static constexpr int slideMilliseconds = 200;
    static constexpr int doneDelayMilliseconds = 210;

private:
    juce::Rectangle<int> getHiddenBounds() const;
    void slideTo (juce::Rectangle<int> bounds, std::function<void()> done);

    GadgetDrawer drawer;
};
