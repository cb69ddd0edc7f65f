/*
 * Gives a component a peer that draws nothing by itself, so a test decides when painting happens.
 * Adding the window to the desktop creates the peer; from then on, repaint requests from the
 * component tree arrive at the peer, which collects them in the window's pending list. The paint
 * methods take a region, clear it in the image and send a software renderer through the peer's
 * paint handling, which draws the window and its children.
 */
#include "support/OffscreenWindow.h"

namespace quill::test
{
// The platform side of the window: it keeps its bounds and the repaint requests and does
// nothing else.
class OffscreenWindow::Peer : public juce::ComponentPeer
{
public:
    explicit Peer (OffscreenWindow& owner) : juce::ComponentPeer (owner, 0), window (owner) {}

    void* getNativeHandle() const override { return nullptr; }
    void setVisible (bool) override {}
    void setTitle (const juce::String&) override {}
    void setBounds (const juce::Rectangle<int>& newBounds, bool) override { bounds = newBounds; }
    juce::Rectangle<int> getBounds() const override { return bounds; }
    juce::Point<float> localToGlobal (juce::Point<float> p) override { return p + bounds.getPosition().toFloat(); }
    juce::Point<float> globalToLocal (juce::Point<float> p) override { return p - bounds.getPosition().toFloat(); }
    void setMinimised (bool) override {}
    bool isMinimised() const override { return false; }
    void setFullScreen (bool) override {}
    bool isFullScreen() const override { return false; }
    void setIcon (const juce::Image&) override {}
    bool contains (juce::Point<int> p, bool) const override { return bounds.withZeroOrigin().contains (p); }
    OptionalBorderSize getFrameSizeIfPresent() const override { return {}; }
    juce::BorderSize<int> getFrameSize() const override { return {}; }
    bool setAlwaysOnTop (bool) override { return false; }
    void toFront (bool) override {}
    void toBehind (juce::ComponentPeer*) override {}
    bool isFocused() const override { return false; }
    void grabFocus() override {}
    void repaint (const juce::Rectangle<int>& area) override
    {
        // Requests may reach past the window's edge, so they are cut to its local area and dropped
        // when nothing is left; pending therefore stays within the image.
        const auto clipped = area.getIntersection (bounds.withZeroOrigin());
        if (! clipped.isEmpty())
            window.pending.add (clipped);
    }
    void performAnyPendingRepaintsNow() override {}
    void setAlpha (float) override {}
    juce::StringArray getAvailableRenderingEngines() override { return { "Software Renderer" }; }
    void textInputRequired (juce::Point<int>, juce::TextInputTarget&) override {}

private:
    OffscreenWindow& window;
    juce::Rectangle<int> bounds;
};

OffscreenWindow::OffscreenWindow (int width, int height)
    : image (juce::Image::ARGB, width, height, true)
{
    setBounds (0, 0, width, height);
    addToDesktop (0);
    setVisible (true);
    // Becoming visible on the desktop can itself ask for repaints; emptying the list leaves only
    // what the test causes later.
    pending.clear();
}

OffscreenWindow::~OffscreenWindow()
{
    removeAllChildren();
}

juce::ComponentPeer* OffscreenWindow::createNewPeer (int, void*)
{
    return new Peer (*this);
}

void OffscreenWindow::paintWhole()
{
    pending.clear();
    paintRegion (juce::RectangleList<int> (getLocalBounds()));
}

juce::RectangleList<int> OffscreenWindow::paintPending()
{
    // The list is copied and emptied before painting, so a repaint requested during the paint
    // stays pending for the next call.
    auto region = pending;
    pending.clear();
    if (! region.isEmpty())
        paintRegion (region);
    return region;
}

void OffscreenWindow::paintRegion (const juce::RectangleList<int>& region)
{
    // The image keeps its earlier pixels, and translucent or anti-aliased drawing would blend with
    // them if the region were not cleared first.
    for (const auto& r : region)
        image.clear (r);
    juce::LowLevelGraphicsSoftwareRenderer renderer (image, {}, region);
    paintThrough (renderer);
}

void OffscreenWindow::paintThrough (juce::LowLevelGraphicsContext& context)
{
    if (auto* peer = getPeer())
        peer->handlePaint (context);
}
} // namespace quill::test
