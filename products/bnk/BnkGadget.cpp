/*
 * Sets up the window's body, pictures, drawer and two buttons, then lays out and paints inside the
 * body's client area. Layout and frame both take their positions from that area, so they move
 * together when it changes. The apply button only forwards to onApply, and the options button
 * toggles the drawer.
 */
#include "products/bnk/BnkGadget.h"

#include "engine/gfx/Shapes.h"
#include "products/bnk/Constants.h"

#include <EmbeddedResources.h>

namespace bnk
{
// The order matters: the base takes the tree before stateToShare is moved from, and the drawer
// copies state, which is declared ahead of it and so already built.
BnkGadget::BnkGadget (State stateToShare)
    : Gadget2 (GadgetState (stateToShare.getTree())), state (std::move (stateToShare)),
      drawer (std::make_unique<BnkDrawer> (state))
{
    setBodyWidth (bodySize);
    setBodyHeight (bodySize);
    setHeadVisible (true);
    setGradient (Constants::kMainColor, Constants::kMainColorDark);
    setOverlayColor (Constants::kOverlayColor);

    logo = juce::ImageCache::getFromMemory (embedded::resources::bnkGadgetLogo_png,
                                            (int) embedded::resources::bnkGadgetLogo_pngSize);
    signature = juce::ImageCache::getFromMemory (embedded::resources::brannock_signature_png,
                                                 (int) embedded::resources::brannock_signature_pngSize);

    // Passes a plain pointer; the unique_ptr member stays the owner, which is why the destructor
    // has to detach it.
    setDrawer (drawer.get(), GadgetDrawer::Orientation::right, drawerWidth);

    applyButton.text = "Apply stickings";
    applyButton.onClick = [this] {
        if (onApply != nullptr)
            onApply();
    };

    optionsButton.text = "Options";
    optionsButton.onPaint = [this] (juce::Graphics& g) {
        const auto w = (float) optionsButton.getWidth();
        // The margin that centres a 5 pixel triangle in the height, used again as its distance
        // from the right edge: a 100 x 30 button gives 12.5, so the triangle starts at x 82.5.
        const auto b = ((float) optionsButton.getHeight() - 5.0f) / 2.0f;
        gfx::fillTriangleRight (g, w - 5.0f - b, b, 5.0f, 5.0f, juce::Colours::white);
    };
    optionsButton.onClick = [this] { toggleDrawer(); };

    addAndMakeVisible (applyButton);
    addAndMakeVisible (optionsButton);
    afterResized();
}

BnkGadget::~BnkGadget()
{
    // Must happen here: the drawer member is destroyed after this body but before the Gadget2
    // base, which must not be left with a pointer to it.
    setDrawer (nullptr, GadgetDrawer::Orientation::right, -1);
}

void BnkGadget::afterResized()
{
    const auto area = getBodyClientArea();
    const auto x = (int) area.getX();
    const auto y = (int) area.getY();
    const auto w = (int) area.getWidth();
    const auto h = (int) area.getHeight();
    applyButton.setBounds (x + (w - 140) / 2, y + 120, 140, 80);
    optionsButton.setBounds (x + w - 110, y + h - 40, 100, 30);
}

void BnkGadget::paintOverlays (juce::Graphics& g)
{
    const auto area = getBodyClientArea();
    const auto x = area.getX();
    const auto y = area.getY();
    const auto w = area.getWidth();
    const auto h = area.getHeight();
    const auto nonNegative = [] (float v) { return std::max (0.0f, v); };

    g.setColour (juce::Colours::black);
    const auto side = nonNegative (h - 10.0f);
    // Each top piece ends where the signature gap begins. With a width of 300 it is 80 / 2 - 2 =
    // 38 long, and the right one starts at 150 + 112 = 262, leaving 224 between them. The 220 here
    // is frameGap less twice 2, so the two must change together.
    const auto topPiece = nonNegative ((w - 220.0f) / 2.0f - 2.0f);
    g.fillRect (x, y + 10.0f, 2.0f, side);
    g.fillRect (x, y + h - 2.0f, w, 2.0f);
    g.fillRect (x + w - 2.0f, y + 10.0f, 2.0f, side);
    g.fillRect (x, y + 10.0f, topPiece, 2.0f);
    g.fillRect (x + w / 2.0f + (float) frameGap / 2.0f, y + 10.0f, topPiece, 2.0f);

    if (signature.isValid())
        g.drawImageAt (signature, juce::roundToInt (x + w / 2.0f - (float) signature.getWidth() / 2.0f),
                       getBodyBounds().getY() + 13);

    if (logo.isValid())
    {
        g.setOpacity (0.5f);
        g.drawImageAt (logo, juce::roundToInt (x + 7.0f), juce::roundToInt (y + h - 2.0f - 7.0f - (float) logo.getHeight()));
        g.setOpacity (1.0f);
    }

    // Replaces the black set above, so that g does not carry it into later drawing.
    g.setColour (getOverlayColor());
}
} // namespace bnk
