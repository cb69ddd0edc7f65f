/*
 * Converts between score ticks and view x with the camera's zoom and scroll, and draws the grids
 * and registered elements through those conversions. A paint first takes a snapshot of the camera,
 * which the conversions use instead of live reads until the paint ends. When bar starts are in
 * order, the grid painters visit just the bars near the clip. Part repaints are counted between
 * paints, and each paint starts the count again.
 */
#include "products/nox/editor/lanekit/Lane.h"

#include "products/nox/editor/lanekit/LaneElem.h"
#include "products/nox/model/Bar.h"
#include "products/nox/model/BarIndex.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace nox
{
namespace
{
// Nearest whole tick, ties to even; none for a value that is no number or lies beyond int.
std::optional<int> roundToTick (float ticks)
{
    // Works in double because it holds both int limits exactly; float would round the upper one up
    // and let a value past the range check.
    const auto rounded = std::nearbyint (static_cast<double> (ticks));

    if (! std::isfinite (rounded) || rounded < std::numeric_limits<int>::min()
        || rounded > std::numeric_limits<int>::max())
        return std::nullopt;

    return static_cast<int> (rounded);
}
} // namespace

// The score member is declared before the context, so it is copied from the argument before the
// argument is moved away.
Lane::Lane (LaneContext c)
    : score (c.score), context (std::move (c))
{
}

Lane::~Lane()
{
#if JUCE_DEBUG
    // Elements hold a reference to their lane: one still registered now would outlive it.
    if (! elements.empty())
    {
        std::fprintf (stderr, "A lane is destroyed with %d element(s) still registered\n",
                      static_cast<int> (elements.size()));
        std::abort();
    }
#endif
}

float Lane::getZoomX() const
{
    return heldCamera.has_value() ? heldCamera->zoomX : context.camera.getZoomX();
}

juce::ScopedValueSetter<std::optional<Lane::PaintCamera>> Lane::beginPaint()
{
    partsToRepaint = 0;
    const auto& camera = context.camera;
    // The returned setter puts the previous held camera back when it is destroyed, so the caller
    // must keep it alive for as long as it paints.
    return { heldCamera, PaintCamera { camera.getZoomX(), camera.getScrollX(), camera.getScrollXExact() } };
}

float Lane::tickPositionToViewX (int ticks) const
{
    const auto scroll = heldCamera.has_value() ? heldCamera->scrollX : static_cast<juce::int64> (context.camera.getScrollX());
    // Subtracts in 64 bits before going to float, so positions near the view's left edge stay
    // precise late in a long score. With scroll 480 and zoom 0.5, tick 960 lands at x 240.
    const auto fromLeft = static_cast<juce::int64> (ticks) - scroll;
    return static_cast<float> (fromLeft) * getZoomX();
}

float Lane::poserToViewX (int barId, int pos) const
{
    return tickPositionToViewX (poserToTicks (barId, pos));
}

float Lane::poserToViewX (const Poser& poser) const
{
    return tickPositionToViewX (score.poserToTicks (poser.getBarId(), poser.getPos()));
}

float Lane::tickDurationToViewWidth (int ticks) const
{
    return static_cast<float> (ticks) * getZoomX();
}

float Lane::viewWidthToTicks (float width) const
{
    return width / getZoomX();
}

int Lane::poserToTicks (int barId, int pos) const
{
    return score.poserToTicks (barId, pos);
}

float Lane::viewXToTicks (float x) const
{
    // Adds the exact scroll, while tickPositionToViewX subtracts the integer one, so the two undo
    // each other only up to the difference between those scrolls.
    return x / getZoomX() + (heldCamera.has_value() ? heldCamera->scrollXExact : context.camera.getScrollXExact());
}

std::optional<Poser> Lane::viewXtoPoser (float x) const
{
    const auto ticks = roundToTick (viewXToTicks (x));
    return ticks.has_value() ? score.ticksToPoser (*ticks) : std::nullopt;
}

void Lane::requestRepaint (juce::Rectangle<float> area)
{
    // Written as a negated test so that a NaN width or height is turned away too.
    if (! (area.getWidth() > 0.0f && area.getHeight() > 0.0f))
        return;

    const juce::Rectangle<int> rounded (juce::roundToInt (area.getX()), juce::roundToInt (area.getY()),
                                        juce::roundToInt (area.getWidth()), juce::roundToInt (area.getHeight()));
    // The extra pixel covers what rounding cuts off: an area from x 10.4 with width 5.4 rounds to
    // 10 to 15, though it reaches 15.8.
    const auto clipped = rounded.expanded (1).getIntersection (getLocalBounds());

    if (! clipped.isEmpty())
        repaint (clipped);
}

void Lane::repaintPart (juce::Rectangle<int> area)
{
    // Calls 1 to 32 repaint their own area, call 33 repaints the whole lane, and later calls do
    // nothing, as the whole lane is already due. The count starts again in beginPaint.
    if (++partsToRepaint <= mostPartsToRepaint)
        repaint (area);
    else if (partsToRepaint == mostPartsToRepaint + 1)
        repaint();
}

void Lane::beforePaint (juce::Graphics&)
{
}

void Lane::paint (juce::Graphics& g)
{
    // Must stay a named local: it holds the camera until the function returns, so the background
    // and the elements are placed by the same zoom and scroll.
    const auto camera = beginPaint();
    beforePaint (g);

    for (auto* element : elements)
        element->paint (g);
}

std::optional<float> Lane::poserToViewXOp (const Poser& poser) const
{
    const auto ticks = score.poserToTicksOp (poser.getBarId(), poser.getPos());
    return ticks.has_value() ? std::optional<float> (tickPositionToViewX (*ticks)) : std::nullopt;
}

float Lane::viewXToDocX (float x) const
{
    return viewXToTicks (x);
}

float Lane::viewWidthToDocWidth (float width) const
{
    return width / getZoomX();
}

float Lane::getScoreViewLeft() const
{
    return tickPositionToViewX (0);
}

float Lane::getScoreViewRight() const
{
    return tickPositionToViewX (score.getTotalTicks());
}

void Lane::addObject (LaneElem& element)
{
    elements.push_back (&element);
}

void Lane::removeObject (LaneElem& element)
{
    elements.erase (std::remove (elements.begin(), elements.end(), &element), elements.end());
}

void Lane::removeObjectsIf (const std::function<bool (const LaneElem&)>& shouldRemove)
{
    std::erase_if (elements, [&] (const LaneElem* element) { return shouldRemove (*element); });
}

LaneElem* Lane::getObjectUnderMouse (float x, float y) const
{
    // Walks backwards because later elements are painted on top, so the topmost one under the
    // point wins.
    for (auto it = elements.rbegin(); it != elements.rend(); ++it)
    {
        const auto bounds = (*it)->viewBounds();

        if (x >= bounds.getX() && y >= bounds.getY() && x < bounds.getRight() && y < bounds.getBottom())
            return *it;
    }

    return nullptr;
}

Lane::BackgroundThemeColors Lane::getBackgroundThemeColors()
{
    return { juce::Colour (0xff666666), juce::Colour (0x33000000), juce::Colour (0xff000000) };
}

void Lane::forEachBarInClip (juce::Graphics& g, const std::function<void (Bar&)>& visit) const
{
    forEachBarInClipFrom (g, 0.0f, visit);
}

void Lane::forEachBarInClipFrom (juce::Graphics& g, float leftMargin, const std::function<void (Bar&)>& visit) const
{
    auto& index = score.getBarIndex();
    const auto count = index.size();
    auto first = 0;
    auto last = count - 1;

    // With bar starts in order, only the bars that reach into the clip are visited, found by
    // halving; the clip is widened by two pixels on each side for lines that straddle it.
    if (index.hasAscendingStarts())
    {
        const auto clip = g.getClipBounds();
        const auto zoom = static_cast<double> (getZoomX());
        const auto scroll = static_cast<double> (context.camera.getScrollX());
        // With a clip from 100 to 300, zoom 0.5, scroll 1000 and no margin, the range runs from 98
        // / 0.5 + 1000 = 1196 to 302 / 0.5 + 1000 = 1604 ticks.
        const auto leftTicks = std::floor ((clip.getX() - 2 - static_cast<double> (leftMargin)) / zoom + scroll);
        const auto rightTicks = std::ceil ((clip.getRight() + 2) / zoom + scroll);
        constexpr auto lowest = static_cast<double> (std::numeric_limits<int>::min());
        constexpr auto highest = static_cast<double> (std::numeric_limits<int>::max());

        // A clip wholly outside the int range can show no bar. One that is partly outside is
        // clamped below, since converting a double beyond the target type's range is undefined.
        if (rightTicks < lowest || leftTicks > highest)
            return;

        first = index.firstIndexReaching (static_cast<juce::int64> (std::max (leftTicks, lowest)));
        last = index.indexAtTicks (static_cast<int> (std::min (rightTicks, highest)));
    }

    // Without ascending starts the range is still the whole list, as halving would miss bars
    // there. An empty list gives last = -1 and no visit.
    for (auto i = first; i <= last && i < count; ++i)
    {
        Bar bar (index[i].tree);
        visit (bar);
    }
}

void Lane::paintBarAndBeatsGrid (juce::Graphics& g) const
{
    const auto colours = getBackgroundThemeColors();
    const auto height = static_cast<float> (getHeight());

    forEachBarInClip (g, [&] (Bar& bar)
    {
        // The bar line is snapped to a whole pixel, while beat lines keep their fractional x.
        const auto x = juce::roundToInt (tickPositionToViewX (bar.getGlobalPos()));
        g.setColour (colours.barLine);
        g.fillRect (x, 0, 1, getHeight());
        drawBarSubdivs (g, bar, colours.beatOverlay, height, 0.0f);
    });
}

void Lane::paintSnapGrid (juce::Graphics& g) const
{
    const auto step = context.snapSettings.toSnapTicks();

    if (step < 1)
        return;

    const auto height = static_cast<float> (getHeight());
    const auto base = getBackgroundThemeColors().base;
    forEachBarInClip (g, [&] (Bar& bar) { drawBarSnapGrid (g, bar, height, 0.0f, step, base); });
}

void Lane::drawBarSubdivs (juce::Graphics& g, Bar& bar, const juce::Colour& colour, float bottom, float top) const
{
    g.setColour (colour);
    auto x = tickPositionToViewX (bar.getGlobalPos());
    auto beat = bar.getMeter().getBeatTicks();

    // A beat of zero ticks would never advance the loop below.
    if (beat < 1)
        beat = 256;

    const auto w = tickDurationToViewWidth (beat);
    const auto length = bar.getLength();

    // Stops short of the bar's end, where the next bar draws its own line: a beat of 256 in a bar
    // of 1024 gives lines at 256, 512 and 768.
    for (auto k = static_cast<juce::int64> (beat); k < length; k += beat)
    {
        x += w;
        g.fillRect (x, top, 1.0f, bottom - top);
    }
}

void Lane::drawBarSnapGrid (juce::Graphics& g, Bar& bar, float bottom, float top, int stepTicks, juce::Colour base) const
{
    if (stepTicks < 1)
        return;

    g.setColour (base.withAlpha (0.125f));
    const auto x0 = tickPositionToViewX (bar.getGlobalPos());
    const auto length = bar.getLength();

    // Kept wide: doubling towards a long bar's length must not overflow.
    auto step = static_cast<juce::int64> (stepTicks);
    auto w = static_cast<float> (step) * getZoomX();

    // At zoom 0.05 a step of 32 is 1.6 px wide, then 3.2 at 64 and 6.4 at 128, where it stops. The
    // break also ends the loop when the zoom is so small that the width would take very long, or
    // forever, to reach 5 px.
    while (w < 5.0f)
    {
        step *= 2;
        w = static_cast<float> (step) * getZoomX();

        if (step >= length)
            break;
    }

    // Whole steps only. When the step divides the length, the last line falls on the bar's end; a
    // step doubled past the length gives no lines.
    const auto n = length / step;
    auto x = x0;

    for (juce::int64 i = 1; i <= n; ++i)
    {
        x += w;
        g.drawLine (x, top, x, bottom, 1.0f);
    }
}
} // namespace nox
