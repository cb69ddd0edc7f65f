/*
 * Paints the ruler strip and sorts its mouse events. beforePaint lays down the background, the
 * active region, then the bar lines and numbers, taking x positions from the lane's mapping. A
 * press is classified into a RulerHit and passed to pressTool; drags and releases follow without
 * one, so the tool must remember what was pressed. Moves, exits and modifier changes go to
 * hoverTool. The constructor points both at the one owned tool.
 */
#include "products/nox/editor/Ruler.h"

#include "engine/gfx/FontTable.h"
#include "engine/gfx/Shapes.h"
#include "products/nox/editor/RulerHit.h"
#include "products/nox/editor/RulerTool.h"
#include "products/nox/model/Bar.h"
#include "products/nox/model/Region.h"

#include <algorithm>

namespace nox::ruler
{
namespace
{
constexpr float rulerUpperStripeHeight = 20.0f;
constexpr float rulerRangerCorner = 3.0f;
// A bar's number reaches this far right of its line.
constexpr float rulerBarNumberReach = 34.0f;
} // namespace

Ruler::Ruler (Transport& t, LaneContext context, INoxara& nox)
    : Lane (context),
      HitPointLabelsContainer (*this, context.score, nox),
      transport (t),
      noxara (nox),
      playFromBtn (*this, t)
{
    addObject (playFromBtn);
    initialize();

    // The tool connects last because doing so refreshes the cursor through the ruler as its
    // canvas.
    ownedTool = std::make_unique<RulerTool> (*this, noxara);
    pressTool = ownedTool.get();
    hoverTool = ownedTool.get();
    ownedTool->connectToCanvas (*this);
}

Ruler::~Ruler()
{
    // The button is a member and dies before the Lane base, which would otherwise still refer to
    // it.
    removeObject (playFromBtn);
}

juce::Rectangle<float> Ruler::getRangerViewBounds() const
{
    const auto& score = getLaneContext().score;
    const auto region = Region::fromString (score.tree[Score::activeRegion].toString());
    const auto x1 = poserToViewX (region.start);
    const auto x2 = poserToViewX (region.end);
    return { x1, rulerUpperStripeHeight, x2 - x1, rulerUpperStripeHeight };
}

void Ruler::drawRanger (juce::Graphics& g)
{
    const auto bounds = getRangerViewBounds();
    const auto colour = juce::Colour (rangerColour);
    const auto x1 = bounds.getX();
    const auto width = bounds.getWidth();

    g.setColour (colour);
    gfx::fillRoundedRect (g, bounds, rulerRangerCorner, true, true, false, false);
    g.setColour (colour.brighter (0.9f));
    g.fillRect (x1 + 1.0f, 21.0f, std::max (width - 2.0f, 0.0f), 1.0f);
    g.setColour (juce::Colours::black);
    gfx::drawRoundedRect (g, bounds, rulerRangerCorner, 1.0f, true, true, false, false);

    const auto beatColour = juce::Colour (0xff666666);
    forEachBarInClipFrom (g, 0.0f, [&] (Bar& bar) { drawBarSubdivs (g, bar, beatColour, 40.0f, 33.0f); });

    gfx::setFont (g, gfx::fontStyle (10));
    const auto label = getLaneContext().score.getActiveRegionLabel();
    // The inset shrinks with a narrow region so that the label's width cannot go negative: a width
    // of 10 leaves 10 - 10 = 0, and a width of 200 leaves 200 - 25 = 175.
    const auto inset = std::min (width, 25.0f);
    g.setColour (colour.withBrightness (0.9f));
    g.drawText (label, juce::Rectangle<float> (x1 + inset + 1.0f, 21.0f, width - inset, 20.0f),
                juce::Justification::centredLeft, true);
    g.setColour (colour.withBrightness (0.2f));
    g.drawText (label, juce::Rectangle<float> (x1 + inset, 20.0f, width - inset, 20.0f),
                juce::Justification::centredLeft, true);
}

void Ruler::beforePaint (juce::Graphics& g)
{
    const auto w = getWidth();
    const auto h = getHeight();

    paintToolHints (g);

    const auto endX = tickPositionToViewX (getLaneContext().score.getTotalTicks());
    // Nothing is filled when the score's end lies left of the view.
    if (endX > 0.0f)
    {
        g.setColour (juce::Colour (backgroundColour));
        g.fillRect (0.0f, 0.0f, endX, static_cast<float> (h));
    }

    drawRanger (g);

    gfx::setFont (g, gfx::fontStyle (7));
    const auto barLine = juce::Colour (0xff646464);
    forEachBarInClipFrom (g, rulerBarNumberReach, [&] (Bar& bar)
    {
        const auto x = juce::roundToInt (tickPositionToViewX (bar.getGlobalPos()));
        g.setColour (barLine);
        g.fillRect (x, 4, 1, h - 1);
        g.setColour (juce::Colours::white);
        // 4 px of offset and 30 px of text make up the 34 of rulerBarNumberReach; change them
        // together.
        g.drawText (juce::String (static_cast<int> (bar.tree[Bar::extNumber])), x + 4, 2, 30, 20,
                    juce::Justification::left, true);
    });

    g.setColour (juce::Colours::black);
    g.fillRect (0, h - 1, w, 1);
}

void Ruler::mouseDown (const juce::MouseEvent& e)
{
    if (pressTool == nullptr)
        return;

    const auto p = e.position;
    RulerHit hit;

    // The order matters: the button and the labels lie within the stripes, so they are tested
    // first. The cast gives null for no object or one of another type, and the press then counts
    // by its y: 19 is upper, 20 is lower.
    if (playFromBtn.viewBounds().contains (p))
        hit.kind = RulerHit::playFromButton;
    else if (auto* label = dynamic_cast<HitPointLabelElem*> (getObjectUnderMouse (p.x, p.y)))
    {
        hit.kind = RulerHit::hitPointLabel;
        hit.label = label;
    }
    else if (p.y < rulerUpperStripeHeight)
        hit.kind = RulerHit::upperStripe;
    else
        hit.kind = RulerHit::lowerStripe;

    // The hit is a local, so the tool may not keep its address.
    pressTool->handleMouseDown (e, &hit);
}

void Ruler::mouseDrag (const juce::MouseEvent& e)
{
    if (pressTool != nullptr)
        pressTool->handleMouseDrag (e);
}

void Ruler::mouseUp (const juce::MouseEvent& e)
{
    if (pressTool != nullptr)
        pressTool->handleMouseUp (e);
}

void Ruler::mouseMove (const juce::MouseEvent& e)
{
    if (hoverTool != nullptr)
        hoverTool->onMouseMove (e);
}

void Ruler::mouseEnter (const juce::MouseEvent& e)
{
    if (hoverTool != nullptr)
        hoverTool->onMouseMove (e);
}

void Ruler::mouseExit (const juce::MouseEvent& e)
{
    if (hoverTool != nullptr)
        hoverTool->onMouseExit (e);
}

void Ruler::modifierKeysChanged (const juce::ModifierKeys&)
{
    // A key change has no mouse position to pass on, so the tool asks the canvas for it.
    if (hoverTool != nullptr)
        hoverTool->refreshCursor();
}
} // namespace nox::ruler
