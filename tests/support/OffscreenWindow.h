#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace quill::test
{
// A desktop window that is on no display: it takes the repaint requests of its children as a
// real window would and paints them, on demand, into an image of its size with the software
// renderer, without a round trip to a display server. Put the content in it as children.
//
//     OffscreenWindow window (1920, 1080);
//     window.addAndMakeVisible (content);
//     window.paintWhole();
//     content.doSomething();
//     window.paintPending();   // only what the change asked to repaint
class OffscreenWindow : public juce::Component
{
public:
    OffscreenWindow (int width, int height);
    ~OffscreenWindow() override;

    juce::Image& getImage() { return image; }
    // The repaint requests since the last paint, merged, in window pixels.
    const juce::RectangleList<int>& getPending() const { return pending; }
    void discardPending() { pending.clear(); }

    // Clears the image and paints everything; pending requests are dropped.
    void paintWhole();
    // Clears and paints only the pending region, as a window redraws a dirty region, and
    // returns that region.
    juce::RectangleList<int> paintPending();
    // Clears the region and paints it into the image.
    void paintRegion (const juce::RectangleList<int>& region);
    // Paints the window's content through a context of the caller's (one that records, or
    // renders elsewhere), clipped as that context is.
    void paintThrough (juce::LowLevelGraphicsContext& context);

private:
    class Peer;
    juce::ComponentPeer* createNewPeer (int styleFlags, void* nativeWindow) override;

    juce::Image image;
    juce::RectangleList<int> pending;
};
} // namespace quill::test
