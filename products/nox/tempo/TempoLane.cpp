/*
 * Draws the tempo curve and its value labels, keeps a box element for each tempo mark, and passes
 * mouse gestures to the current tool. Horizontally, a point goes from bar and position to ticks
 * through the score and then to a view x; vertically, its value is scaled through the visible bpm
 * range. A paint first finds the range of point indexes it needs and gives the same range to the
 * curve and the labels. The lane listens to two trees, the curve for its points and the tempo
 * state for the bpm range, and both lead to a repaint.
 */
#include "products/nox/tempo/TempoLane.h"

#include "engine/gfx/FontTable.h"
#include "products/nox/model/PlacedChildren.h"
#include "products/nox/core/TempoBpmViewRange.h"

#include <cmath>
#include <limits>

namespace nox
{
namespace
{
// Whole ticks of a view position, or none where they would not fit an int.
std::optional<int> tempoLaneTicksOp (double ticks)
{
    // Converting NaN or a double outside the int range to int is undefined behaviour, so such
    // positions give no ticks. The cast below cuts toward zero, which is why callers floor, ceil
    // or round first.
    if (! std::isfinite (ticks) || ticks < std::numeric_limits<int>::min() || ticks > std::numeric_limits<int>::max())
        return std::nullopt;

    return static_cast<int> (ticks);
}

constexpr float tempoLaneLineThickness = 2.0f;
constexpr float tempoLaneMarkerSize = 6.0f;
} // namespace

TempoLane::TempoLane (Curve2 c, NoxTempoState& state, LaneContext context)
    : Lane (context), tempoState (state), curve (std::move (c)), score (context.score), stateTree (state.tree)
{
    // A ValueTree also reports changes in its subtrees, so listening at the curve's root is enough
    // to hear about points inside the core. Should loadState create the core, that notification is
    // ignored, as the core is not a curve point.
    curve.tree.addListener (this);
    loadState();
    readBpmViewRange();
    stateTree.addListener (this);
}

TempoLane::~TempoLane()
{
    // Listening ends first, so no notification reaches a half-dismantled lane. The elements belong
    // to markElems, so each one leaves the lane's object list before clear destroys it.
    stateTree.removeListener (this);
    curve.tree.removeListener (this);

    for (auto& element : markElems)
        removeObject (*element);

    markElems.clear();
}

void TempoLane::loadState()
{
    for (const auto& child : curve.getOrCreateCoreSt())
        if (CurvePoint::Type_fromString (child[CurvePoint::type].toString()) == CurvePoint::Type::mark)
            addTempoMark (CurvePoint (child));
}

void TempoLane::addTempoMark (CurvePoint point)
{
    // Both callbacks capture this lane, so the element must not outlive it. The height callback
    // reads the bpm range whenever it is called, so boxes follow a changed range without being
    // rebuilt.
    auto element = std::make_unique<TempoMarkElem> (
        *this, score, [this] (float value) { return valToViewY (value); }, [this] { repaint(); }, std::move (point));
    addObject (*element);
    markElems.push_back (std::move (element));
}

void TempoLane::removeTempoMark (CurvePoint point)
{
    for (auto it = markElems.begin(); it != markElems.end(); ++it)
    {
        // ValueTree equality means the same underlying node, so another mark with equal values is
        // left alone. The erase invalidates the iterator, hence the immediate return.
        if ((*it)->getPoint().tree == point.tree)
        {
            removeObject (**it);
            markElems.erase (it);
            return;
        }
    }
}

void TempoLane::readBpmViewRange()
{
    const auto range = TempoBpmViewRange::fromString (stateTree[NoxTempoState::bpmViewRange].toString());
    lowerBpm = range.getLower();
    upperBpm = range.getUpper();
}

// A linear map with upperBpm at the top and lowerBpm at the bottom. With a range of 0 to 200, no
// margin and a height of 100, the scale is 0.5 px per bpm, so 120 bpm lands at 0.5 * (200 - 120) =
// 40. The two bounds must differ, since the scale divides by their distance.
float TempoLane::valToViewY (float value) const
{
    const auto usable = static_cast<float> (juce::roundToInt (static_cast<float> (getHeight()) - 2.0f * verticalMargin));
    const auto scale = usable / static_cast<float> (upperBpm - lowerBpm);
    return scale * (static_cast<float> (upperBpm) - value) + verticalMargin;
}

// The inverse of valToViewY, using the same rounded height so that the two agree: y 40 in a 100 px
// lane showing 0 to 200 gives 200 - 40 / 0.5 = 120.
float TempoLane::viewYToVal (int y) const
{
    const auto usable = static_cast<float> (juce::roundToInt (static_cast<float> (getHeight()) - 2.0f * verticalMargin));
    const auto scale = usable / static_cast<float> (upperBpm - lowerBpm);
    return static_cast<float> (upperBpm) - (static_cast<float> (y) - verticalMargin) / scale;
}

std::optional<juce::Point<float>> TempoLane::getViewCoordsForPointOp (const CurvePoint& point) const
{
    const auto ticks = score.poserToTicksOp (point.getBarId(), point.getPos());

    if (! ticks.has_value())
        return std::nullopt;

    return juce::Point<float> (tickPositionToViewX (*ticks), valToViewY (point.getValue()));
}

bool TempoLane::isDrawable (const CurvePoint& point) const
{
    // These are the same two conditions on which drawCurve skips a point. If they drifted apart, a
    // neighbour picked for the range might not be drawn, and the line entering the view would
    // start from the wrong place.
    return ! point.isMuted() && getViewCoordsForPointOp (point).has_value();
}

std::pair<int, int> TempoLane::findPointsToPaint()
{
    auto core = curve.getOrCreateCoreSt();
    const auto count = core.getNumChildren();
    // The bounds start as the whole curve. An edge with no valid ticks or no bar keeps its bound,
    // which only makes the paint look at more points.
    auto first = 0;
    auto end = count;

    // One tick of slack on either side, so the neighbours found lie outside the view.
    const auto leftTicks = tempoLaneTicksOp (std::floor (static_cast<double> (viewXToTicks (0.0f))) - 1.0);
    const auto rightTicks = tempoLaneTicksOp (std::ceil (static_cast<double> (viewXToTicks (static_cast<float> (getWidth())))) + 1.0);

    if (leftTicks.has_value())
    {
        if (const auto left = score.ticksToPoser (*leftTicks))
        {
            // Starts at the last point at or before the left edge and walks back to one that is
            // drawn. If the search returns 5 and point 4 is muted, i goes from 4 to 3. With no
            // point to the left i is -1, which jmax turns into 0.
            auto i = PlacedChildren::upperBound (core, CurvePoint::barId, CurvePoint::pos, left->getBarId(), left->getPos()) - 1;

            while (i > 0 && ! isDrawable (CurvePoint (core.getChild (i))))
                --i;

            first = juce::jmax (0, i);
        }
    }

    if (rightTicks.has_value())
    {
        if (const auto right = score.ticksToPoser (*rightTicks))
        {
            auto i = PlacedChildren::upperBound (core, CurvePoint::barId, CurvePoint::pos, right->getBarId(), right->getPos());

            while (i < count && ! isDrawable (CurvePoint (core.getChild (i))))
                ++i;

            // One past the right neighbour, so that the neighbour itself is included. If the walk
            // ran off the end, i equals count and jmin takes the extra one back.
            end = juce::jmin (count, i + 1);
        }
    }

    return { first, juce::jmax (first, end) };
}

void TempoLane::beforePaint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
    paintBarAndBeatsGrid (g);

    const auto [first, end] = findPointsToPaint();
    drawCurve (g, first, end);
    drawValues (g, first, end);
    paintToolHints (g);

    // Shaded after the curve and labels, so the curve's line, which runs on to the lane's right
    // edge, is dimmed past the score's end too.
    const auto scoreRight = getScoreViewRight();

    if (scoreRight < static_cast<float> (getWidth()))
    {
        g.setColour (juce::Colour (pastScoreEndArgb));
        g.fillRect (juce::Rectangle<float> (scoreRight, 0.0f, static_cast<float> (getWidth()) - scoreRight, static_cast<float> (getHeight())));
    }
}

void TempoLane::drawPoint (juce::Graphics& g, float x, float y, const CurvePoint& point) const
{
    // A probe gets no marker, yet drawCurve still leads the line through it.
    if (point.getType() == CurvePoint::Type::probe)
        return;

    g.setColour (curveColour);
    const auto marker = juce::Rectangle<float> (tempoLaneMarkerSize, tempoLaneMarkerSize).withCentre ({ x, y });

    if (point.getReachShape() == ReachShape::ramp)
        g.fillEllipse (marker);
    else
        g.fillRect (marker);
}

void TempoLane::drawCurve (juce::Graphics& g, int first, int end)
{
    auto core = curve.getOrCreateCoreSt();
    const auto height = static_cast<float> (getHeight());
    const auto width = static_cast<float> (getWidth());
    const auto x0 = getScoreViewLeft();
    const auto y0 = valToViewY (curve.getStartLevel());

    g.setColour (curveColour);
    curvePath.clear();
    curvePath.startNewSubPath (x0, height);
    curvePath.lineTo (x0, y0);

    // px and py hold the end of the line so far. When first is above 0, the opening segment runs
    // from the score's start straight to a point left of the view, so the points skipped between
    // them make no visible difference.
    auto px = x0;
    auto py = y0;

    for (auto i = first; i < end; ++i)
    {
        const CurvePoint point (core.getChild (i));

        if (point.isMuted())
            continue;

        const auto coords = getViewCoordsForPointOp (point);

        if (! coords.has_value())
            continue;

        const auto x = coords->x;
        const auto y = coords->y;
        drawPoint (g, x, y, point);
        g.setColour (curveColour);

        if (point.getReachShape() == ReachShape::ramp)
        {
            g.drawLine (px, py, x, y, tempoLaneLineThickness);
            curvePath.lineTo (x, y);
        }
        else
        {
            // A jump holds the old tempo until x and then steps: from (10, 80) to (50, 40) the
            // line runs level at 80 to x 50, then vertically to 40. The fill path takes the same
            // corner.
            g.drawLine (px, py, x, py, tempoLaneLineThickness);
            g.drawLine (x, py, x, y, tempoLaneLineThickness);
            curvePath.lineTo (x, py);
            curvePath.lineTo (x, y);
        }

        px = x;
        py = y;
    }

    // The last tempo holds up to the right edge. The path then drops to the bottom and closes,
    // which gives the area under the curve.
    g.drawLine (px, py, width, py, tempoLaneLineThickness);
    curvePath.lineTo (width, py);
    curvePath.lineTo (width, height);
    curvePath.closeSubPath();

    // An alpha of 51 out of 255 is one fifth, so the grid stays visible through the fill.
    g.setColour (curveColour.withAlpha (static_cast<juce::uint8> (51)));
    g.fillPath (curvePath);
}

std::vector<TempoLane::ValueLabel> TempoLane::layoutValueLabels()
{
    const auto [first, end] = findPointsToPaint();
    return layoutValueLabels (first, end);
}

std::vector<TempoLane::ValueLabel> TempoLane::layoutValueLabels (int first, int end)
{
    std::vector<ValueLabel> shown;
    const auto height = static_cast<float> (getHeight());
    // When the score begins inside the view, the start label moves to the score's start instead of
    // the view's edge.
    const auto x = juce::jmax (getScoreViewLeft(), 0.0f);
    const auto tick = tempoLaneTicksOp (std::round (static_cast<double> (viewXToTicks (x))));
    const auto startPoser = tick.has_value() ? score.ticksToPoser (*tick) : std::nullopt;

    if (! startPoser.has_value())
        return shown;

    const auto startValue = score.getTempoAtPoser (*startPoser);
    ValueLabel start { { x + 2.0f, valToViewY (startValue) - 22.0f, 30.0f, 20.0f }, startValue, juce::Justification::centredLeft };

    // Keeps the start label inside the lane: a curve at y 10 would put the box at -12, so it moves
    // to 5. The bottom test runs second and therefore wins in a lane lower than 27 px.
    if (start.box.getY() < 5.0f)
        start.box.setY (5.0f);
    if (start.box.getY() + 22.0f > height)
        start.box.setY (height - 22.0f);

    shown.push_back (start);

    // The right edge reached by shown labels up to each one: labels come in x order, so the
    // walk back over shown labels stops as soon as none further back can reach a new one.
    std::vector<float> reach { start.box.getRight() };

    auto core = curve.getOrCreateCoreSt();
    const auto nodeText = CurvePoint::Type_toString (CurvePoint::Type::node);
    auto isLabelled = [&] (const CurvePoint& point) { return point.tree[CurvePoint::type].toString() == nodeText; };

    // The label before the first one painted here belongs to the nearest labelled node before.
    auto previous = startValue;
    for (auto i = first - 1; i >= 0; --i)
    {
        const CurvePoint point (core.getChild (i));

        // Nodes without a place in the score are passed over, as in the loop below, so a label's
        // side does not depend on where the painted range begins. With no such node, the start
        // value stands.
        if (isLabelled (point) && getViewCoordsForPointOp (point).has_value())
        {
            previous = point.getValue();
            break;
        }
    }

    for (auto i = first; i < end; ++i)
    {
        const CurvePoint point (core.getChild (i));

        if (! isLabelled (point))
            continue;

        const auto coords = getViewCoordsForPointOp (point);

        if (! coords.has_value())
            continue;

        const auto value = point.getValue();
        ValueLabel label { { coords->x - 20.0f, coords->y, 40.0f, 30.0f }, value, juce::Justification::centred };

        if (coords->y < 5.0f)
            label.box.setY (5.0f);
        if (label.box.getY() + 22.0f > height)
            label.box.setY (height - 22.0f);
        // A rise puts the label above its point; a fall or an equal tempo leaves it below. Going
        // from 100 to 120 with the point at y 40, the box spans 10 to 40.
        if (value > previous)
            label.box.setY (coords->y - 30.0f);

        // Updated even when the label turns out hidden, so the next label's side follows the curve
        // and not what happened to fit.
        previous = value;

        auto hidden = false;
        for (auto j = static_cast<int> (shown.size()) - 1; j >= 0 && ! hidden; --j)
        {
            // With reaches of 32, 90 and 95 and a new label starting at 85, the last two boxes are
            // tested and the walk stops at 32.
            if (reach[static_cast<size_t> (j)] <= label.box.getX())
                break;

            hidden = shown[static_cast<size_t> (j)].box.intersects (label.box);
        }

        if (hidden)
            continue;

        shown.push_back (label);
        // The early stop above needs reach never to decrease, and right edges alone can: with the
        // view's edge at 0 the start label ends at 32, while a node at x 5 has a label ending at
        // 25.
        reach.push_back (juce::jmax (reach.back(), label.box.getRight()));
    }

    return shown;
}

void TempoLane::drawValues (juce::Graphics& g, int first, int end)
{
    g.setColour (labelColour);
    gfx::setFont (g, gfx::fontStyle (13));

    for (const auto& label : layoutValueLabels (first, end))
        g.drawText (juce::String (label.value), label.box, label.justification, false);
}

void TempoLane::mouseDown (const juce::MouseEvent& e)
{
    if (tool == nullptr)
        return;

    // A press on nothing, or on an object of another kind, gives null here and reaches the tool as
    // a hit without a mark. The hit lives on this stack frame, so the tool must not keep its
    // address after the call.
    auto* mark = dynamic_cast<TempoMarkElem*> (getObjectUnderMouse (e.position.x, e.position.y));
    const HitResult hit { mark != nullptr ? 1 : 0, mark };
    tool->handleMouseDown (e, &hit);
}

void TempoLane::mouseDrag (const juce::MouseEvent& e)
{
    if (tool != nullptr)
        tool->handleMouseDrag (e);
}

void TempoLane::mouseUp (const juce::MouseEvent& e)
{
    if (tool != nullptr)
        tool->handleMouseUp (e);
}

void TempoLane::valueTreeChildAdded (juce::ValueTree&, juce::ValueTree& child)
{
    if (! child.hasType (CurvePoint::CURVEPOINT))
        return;

    // A mark added later goes to the end of markElems wherever it sits in the curve, so the list
    // must not be taken as sorted by position.
    if (CurvePoint::Type_fromString (child[CurvePoint::type].toString()) == CurvePoint::Type::mark)
        addTempoMark (CurvePoint (child));

    repaint();
}

void TempoLane::valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree& child, int)
{
    if (! child.hasType (CurvePoint::CURVEPOINT))
        return;

    repaint();
    // Called for points of every type; one that has no element matches nothing and changes
    // nothing.
    removeTempoMark (CurvePoint (child));
}

void TempoLane::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& key)
{
    // Both listened trees report here. Changes in the state tree stop at this branch, and only the
    // bpm range matters to the lane.
    if (tree == stateTree)
    {
        if (key == NoxTempoState::bpmViewRange)
        {
            readBpmViewRange();
            repaint();
        }
        return;
    }

    // Any property counts, since value, position, shape and muting all change the drawing.
    if (tree.hasType (CurvePoint::CURVEPOINT))
        repaint();
}
} // namespace nox
