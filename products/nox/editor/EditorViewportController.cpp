/*
 * Turns zoom and scroll requests into camera properties, clamps the scroll to the score, and then
 * tells the owner through onViewportChanged. The ruler does the mapping from score positions to
 * pixels, so the lines drawn here agree with it. The play line is drawn from cached copies of the
 * transport's values, which change only inside changePlayLine(), so that its old and new places
 * can both be repainted.
 */
#include "products/nox/editor/EditorViewportController.h"

#include "products/nox/core/INoxara.h"
#include "products/nox/model/HitPoint.h"

#include <algorithm>

namespace nox::viewport
{
namespace
{
constexpr int viewportRulerHeight = 40;
constexpr int viewportPlayLineTop = 41;
constexpr int viewportLineWidth = 3;
// Of the width, this much is not score: the visible width is at least 1 px.
constexpr int viewportReservedWidth = 20;
} // namespace

EditorViewportController::EditorViewportController (Transport& t, LaneContext c, INoxara& nox)
    : transport (t),
      hitPoints (c.score.getOrCreateHitPointList()),
      noxara (nox),
      context (c),
      ruler (t, c, nox)
{
    playLinePoser.clear();
    playStartedFrom.clear();

    setInterceptsMouseClicks (false, true);
    addAndMakeVisible (ruler);

    hScrollBar.addListener (this);
    hScrollBar.setAutoHide (false);
    addAndMakeVisible (hScrollBar);

    transport.addListener (this);
    hitPoints.addListener (this);
    playLinePoser = transport.getPlayLinePoser();
    playStartedFrom = transport.getCurrentPlayStartedFrom();
    playingShown = static_cast<int> (transport.tree[Transport::playStatus]) == Transport::playing;
}

EditorViewportController::~EditorViewportController()
{
    hScrollBar.removeListener (this);
}

float EditorViewportController::getScrollX() const
{
    return context.camera.getScrollXExact();
}

float EditorViewportController::getVisibleTicks() const
{
    // A view 820 px wide at zoom 0.5 shows (820 - 20) / 0.5 = 1600 ticks. A width of 20 or less
    // counts as 1 px, so the result stays positive as long as the zoom is above zero.
    const auto visiblePixels = std::max (getWidth(), viewportReservedWidth + 1) - viewportReservedWidth;
    return static_cast<float> (visiblePixels) / context.camera.getZoomX();
}

void EditorViewportController::clampScrollX()
{
    const auto total = static_cast<float> (context.score.getTotalTicks());
    // For a score of 4096 ticks with 1600 visible the largest scroll is 2496, so 3000 becomes
    // 2496. A score shorter than the view gives 0 and is pinned to its start.
    const auto largest = std::max (total - getVisibleTicks(), 0.0f);
    const auto scroll = getScrollX();
    context.camera.tree.setProperty (CameraState::scrollX, scroll < 0.0f ? 0.0f : std::min (scroll, largest), nullptr);
}

void EditorViewportController::updateHScrollBarLimits()
{
    // The clamp goes first, so that the bar is given a scroll that lies inside the score.
    clampScrollX();

    const auto visible = static_cast<double> (getVisibleTicks());
    // The limits are set before the range because the bar constrains its range to them. Neither
    // call notifies, or the bar would report back to scrollBarMoved() for a change that did not
    // come from the user.
    hScrollBar.setRangeLimits ({ 0.0, static_cast<double> (context.score.getTotalTicks()) }, juce::dontSendNotification);
    hScrollBar.setCurrentRange (static_cast<double> (getScrollX()), visible, juce::dontSendNotification);
    // One step moves a quarter of the view, such as 400 of 1600 visible ticks.
    hScrollBar.setSingleStepSize (visible / 4.0);
}

void EditorViewportController::setZoomX (float pixelsPerTick)
{
    context.camera.tree.setProperty (CameraState::zoomX, pixelsPerTick, nullptr);
    // Zooming out shows more ticks and can leave the scroll too far right. With 800 usable pixels
    // and 4096 ticks, going from zoom 1 to 0.5 lowers the largest scroll from 3296 to 2496.
    updateHScrollBarLimits();

    if (onViewportChanged)
        onViewportChanged();

    repaint();
}

void EditorViewportController::setScrollX (float ticks, bool updateScrollBar)
{
    context.camera.tree.setProperty (CameraState::scrollX, std::max (ticks, 0.0f), nullptr);
    clampScrollX();

    // With false the bar keeps its old position, and bringing it into line is left to the caller.
    if (updateScrollBar)
        updateHScrollBarLimits();

    if (onViewportChanged)
        onViewportChanged();

    repaint();
}

void EditorViewportController::scrollBarMoved (juce::ScrollBar*, double newRangeStart)
{
    // The bar already shows the place: it is not set again, so moving it does not feed back.
    context.camera.tree.setProperty (CameraState::scrollX, static_cast<float> (newRangeStart), nullptr);
    clampScrollX();

    if (onViewportChanged)
        onViewportChanged();

    repaint();
}

float EditorViewportController::viewXToDocX (float x) const
{
    // At zoom 0.5 and scroll 400, x = 100 gives 100 / 0.5 + 400 = 600 ticks.
    return x / context.camera.getZoomX() + getScrollX();
}

float EditorViewportController::viewWidthToDocWidth (float width) const
{
    return width / context.camera.getZoomX();
}

float EditorViewportController::poserToViewX (const Poser& poser) const
{
    return ruler.poserToViewX (poser);
}

float EditorViewportController::getScoreViewWidth() const
{
    return static_cast<float> (context.score.getTotalTicks()) * context.camera.getZoomX();
}

void EditorViewportController::resized()
{
    ruler.setBounds (0, 0, getWidth(), viewportRulerHeight);
    hScrollBar.setBounds (0, getHeight() - scrollBarHeight, getWidth() - zoomerWidth, scrollBarHeight);
    // The visible ticks depend on the width, so a new size can force a new scroll.
    // onViewportChanged is not called on this path.
    updateHScrollBarLimits();
}

// Slot 0 holds the trace and slot 1 the line; an empty slot is not drawn. The reported place
// decides first: if it has no position or lies outside the view, both stay empty.
EditorViewportController::PlayLineStrips EditorViewportController::playLineStrips() const
{
    PlayLineStrips strips;
    const auto x = ruler.poserToViewXOp (playLinePoser);

    if (! x || *x < 0.0f || *x >= static_cast<float> (getWidth()))
        return strips;

    // The strip reaches below the component's bottom edge, where painting is clipped.
    juce::Rectangle<int> line (juce::roundToInt (*x), viewportPlayLineTop, viewportLineWidth, getHeight());

    // Playback starts where the user asked, while the host's first reports still lag behind it:
    // the line stays at the start, with a faint trace where the host says it is.
    if (playingShown && ! noxara.isVst())
    {
        const auto startX = ruler.poserToViewX (playStartedFrom);
        // With the report at x = 100 and the start at 140, the trace goes to 100 and the line to
        // 140. Once the report reaches 140 a single line is left, and it follows the report.
        if (startX > *x)
        {
            strips[0] = line;
            line.setX (juce::roundToInt (startX));
        }
    }

    strips[1] = line;
    return strips;
}

void EditorViewportController::paint (juce::Graphics& g)
{
    const auto strips = playLineStrips();

    if (strips[0])
    {
        g.setColour (juce::Colour (playLineTraceColour));
        g.fillRect (*strips[0]);
    }

    if (strips[1])
    {
        g.setColour (juce::Colour (playLineColour));
        g.fillRect (*strips[1]);
    }

    const auto w = static_cast<float> (getWidth());
    const auto h = getHeight();

    // Drawn after the play line, so a hit point at the same place covers it.
    for (const auto& child : hitPoints.tree)
    {
        if (! child.hasType (HitPoint::HITPOINT))
            continue;

        const Poser poser (static_cast<int> (child[HitPoint::barId]), static_cast<int> (child[HitPoint::pos]));
        const auto x = ruler.poserToViewXOp (poser);

        if (! x || *x < 0.0f || *x >= w)
            continue;

        const auto xi = juce::roundToInt (*x);
        g.setColour (juce::Colour (hitPointShadowColour));
        // The order of the three fills matters. For xi = 50 the shadow covers 51 to 53, the line
        // then covers 50 to 52 and black takes 50, leaving yellow at 51 and 52 and shadow at 53.
        g.fillRect (xi + 1, viewportRulerHeight, viewportLineWidth, h);
        g.setColour (juce::Colour (hitPointLineColour));
        g.fillRect (xi, viewportRulerHeight, viewportLineWidth, h);
        g.setColour (juce::Colours::black);
        g.fillRect (xi, viewportRulerHeight, 1, h);
    }
}

void EditorViewportController::changePlayLine (const std::function<void()>& change)
{
    // Has to be taken before the change runs, as the old place can no longer be worked out
    // afterwards.
    const auto before = playLineStrips();
    change();
    const auto after = playLineStrips();

    // Only the strips: repainting the whole overlay would repaint every lane beneath it at
    // each play-line report while playing.
    for (const auto& strips : { before, after })
        for (const auto& strip : strips)
            if (strip)
                repaint (*strip);
}

void EditorViewportController::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    if (tree.hasType (HitPoint::HITPOINT))
    {
        // The cached state does not hold a hit point's former place, so the whole overlay is
        // repainted.
        repaint();
        return;
    }

    if (tree != transport.tree)
        return;

    if (property == Transport::playLinePoser)
        changePlayLine ([this] { playLinePoser = transport.getPlayLinePoser(); });
    else if (property == Transport::currentPlayStartedFrom)
        changePlayLine ([this] { playStartedFrom = transport.getCurrentPlayStartedFrom(); });
    else if (property == Transport::playStatus)
        // Read from the tree that changed: the transport's own copy may not have heard it yet.
        changePlayLine ([this, &tree] { playingShown = static_cast<int> (tree[Transport::playStatus]) == Transport::playing; });
}

void EditorViewportController::valueTreeChildAdded (juce::ValueTree&, juce::ValueTree& child)
{
    // Every hit-point reply replaces the whole list: lines come and go with its children.
    if (child.hasType (HitPoint::HITPOINT))
        repaint();
}

void EditorViewportController::valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree& child, int)
{
    if (child.hasType (HitPoint::HITPOINT))
        repaint();
}
} // namespace nox::viewport
