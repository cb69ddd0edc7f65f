#include "products/nox/lanes/AuLane.h"

#include "engine/gfx/DeleteLater.h"
#include "engine/gfx/Shapes.h"
#include "products/nox/core/INoxara.h"
#include "products/nox/lanes/AuLaneTool.h"
#include "products/nox/lanes/NodePanel.h"
#include "products/nox/lanes/PitchBendMapping.h"
#include "products/nox/model/BarIndex.h"
#include "products/nox/model/ScoreMetaData.h"
#include "products/nox/model/SnapSettings.h"
#include "products/nox/model/SoundSet.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace nox::au
{
namespace
{
// The fill under the curve is one closed run of straight lines whose first and last points
// lie on one height. The renderer scans every edge of a filled shape; an edge wholly left or
// right of the area being painted only adds its signed height at that area's edge, and a long
// curve has thousands of them. A run of such edges at either end is put in as one upright edge
// between the same two heights, outside the area too, which adds exactly the same: the pixels
// stay the same and the renderer scans only what is near the view.
juce::Path auLaneFillCutToColumns (const std::vector<juce::Point<float>>& points, float left, float right)
{
    juce::Path whole;

    if (points.empty())
        return whole;

    const auto wholePath = [&]
    {
        whole.startNewSubPath (points.front());
        for (std::size_t i = 1; i < points.size(); ++i)
            whole.lineTo (points[i]);
        whole.closeSubPath();
        return whole;
    };

    if (points.size() < 4 || points.front().y != points.back().y)
        return wholePath();

    // The last point of the leading run left of the area and the first of the trailing run.
    std::size_t first = 0, last = points.size() - 1;
    while (first + 1 < points.size() && points[first + 1].x < left && points[0].x < left)
        ++first;
    while (last > 0 && points[last - 1].x > right && points.back().x > right)
        --last;

    if (first + 1 >= last)
        return wholePath();

    juce::Path cut;
    cut.startNewSubPath (points[first].x, points.front().y);
    for (auto i = first; i <= last; ++i)
        cut.lineTo (points[i]);
    cut.lineTo (points[last].x, points.back().y);
    cut.closeSubPath();
    return cut;
}

// Draws a dashed line exactly as the graphics context does (the same dashes from the same
// start), but leaves out the dashes wholly beside the painted area: a level line running on
// from a node far outside the view has thousands of them, each shaped for nothing.
void auLaneDrawDashedLine (juce::Graphics& g, juce::Line<float> line, const float* dashLengths, int numDashLengths)
{
    const auto clip = g.getClipBounds().toFloat();

    gfx::forEachDash (line, dashLengths, numDashLengths, [&] (juce::Line<float> segment)
    {
        if (std::max (segment.getStartX(), segment.getEndX()) + 2.0f < clip.getX()
            || std::min (segment.getStartX(), segment.getEndX()) - 2.0f > clip.getRight())
            return;

        g.drawLine (segment);
    });
}

// How far a node's drawing reaches beside its point (the 12-px halo), and a line's (2 px wide).
constexpr float auLaneNodeReach = 8.0f;
constexpr float auLaneLineReach = 4.0f;
} // namespace

AuLane::AuLane (Staff s, int control, LaneContext context, INoxara& nox)
    : Lane (context),
      noxara (nox),
      staff (std::move (s)),
      keyEditorState (nox.getScore().getOrCreateScoreMetaData().getOrCreateKeyEditorState().tree),
      curve (staff.getOrCreateCurve (control)),
      controlNum (static_cast<std::uint8_t> (control & 0xff)),
      tag (*this)
{
    addObject (tag);
    keyEditorState.addListener (this);
}

AuLane::~AuLane()
{
    keyEditorState.removeListener (this);

    if (taggedNode.isValid())
        taggedNode.removeListener (this);

    if (nodePanel != nullptr)
        nodePanel->retire();
    nodePanel.reset();

    removeObject (tag);
}

void AuLane::resized()
{
    viewHeight = static_cast<float> (getHeight());
}

bool AuLane::isPitchBendNp() const
{
    if (controlNum != 254)
        return false;

    const auto soundSet = getLaneContext().score.tree.getChildWithName (SoundSet::SOUNDSET);
    return soundSet[SoundSet::name].toString() == SoundSet::notePerformerName;
}

int AuLane::getMaxValue() const
{
    return isPitchBendNp() ? 1023 : 127;
}

bool AuLane::isBipolar() const
{
    return controlNum == balanceControl || controlNum == panControl || controlNum == 254;
}

int AuLane::getCentreValue() const
{
    return isPitchBendNp() ? 512 : 64;
}

int AuLane::viewYToVal (int viewY) const
{
    const auto height = juce::roundToInt (viewHeight);
    const auto m = juce::roundToInt (margin);

    if (isPitchBendNp())
        return midi::snapPitchBendNpValToDragGrid (midi::viewYToPitchBendVal (viewY, height, m, true));

    // A lane with no room between its margins has no rows to tell values apart.
    const auto usable = viewHeight - 2.0f * margin;
    if (usable <= 0.0f)
        return 0;

    const auto v = 127 - juce::roundToInt ((static_cast<float> (viewY) - margin) / usable * 127.0f);
    return juce::jlimit (0, 127, v);
}

float AuLane::valToViewY (int value) const
{
    const auto max = static_cast<float> (getMaxValue());
    return margin + (viewHeight - 2.0f * margin) * (max - static_cast<float> (value)) / max;
}

float AuLane::wingValToViewY (int value) const
{
    if (isPitchBendNp())
        return static_cast<float> (midi::pitchBendValToViewY (value, juce::roundToInt (viewHeight),
                                                              juce::roundToInt (margin), true));

    return valToViewY (value);
}

float AuLane::baseline() const
{
    return isBipolar() ? static_cast<float> (getHeight()) / 2.0f : static_cast<float> (getHeight());
}

AuLaneHit AuLane::classifyHit (float x, float y) const
{
    if (isNodePanelVisible() || ! tag.isVisible() || ! taggedNode.isValid())
        return {};

    const auto bounds = tag.viewBounds();
    if (x >= bounds.getX() && y >= bounds.getY() && x < bounds.getRight() && y < bounds.getBottom())
        return { AuLaneHit::valueTag, Node (taggedNode) };

    return {};
}

void AuLane::mouseDown (const juce::MouseEvent& e)
{
    if (isNodePanelVisible() || tool == nullptr)
        return;

    const auto hit = classifyHit (e.position.x, e.position.y);
    tool->handleMouseDown (e, &hit);
}

void AuLane::mouseDrag (const juce::MouseEvent& e)
{
    if (! isNodePanelVisible() && tool != nullptr)
        tool->handleMouseDrag (e);
}

void AuLane::mouseUp (const juce::MouseEvent& e)
{
    if (! isNodePanelVisible() && tool != nullptr)
        tool->handleMouseUp (e);
}

void AuLane::mouseMove (const juce::MouseEvent& e)
{
    if (auLaneTool != nullptr)
        auLaneTool->onMouseMove (e);
}

void AuLane::mouseEnter (const juce::MouseEvent& e)
{
    if (auLaneTool != nullptr)
        auLaneTool->onMouseMove (e);
}

void AuLane::beforePaint (juce::Graphics& g)
{
    paintToolHints (g);
    paintBarAndBeatsGrid (g);

    if (isBipolar())
    {
        const auto y = static_cast<float> (getHeight()) / 2.0f;
        const float dashes[] = { 2.0f, 2.0f };
        g.setColour (curveColour.brighter (0.2f));
        auLaneDrawDashedLine (g, { 0.0f, y, static_cast<float> (getWidth()), y }, dashes, 2);
    }

    drawCurve (g);

    g.setColour (frameColour);
    g.drawRect (getLocalBounds(), 3);
}

std::optional<AuLane::PlacedNode> AuLane::placeNode (int index) const
{
    const auto node = curve.getNodeAt (index);
    if (! node.has_value())
        return std::nullopt;

    const auto poser = node->getPoser();
    const auto ticks = getLaneContext().score.poserToTicksOp (poser.getBarId(), poser.getPos());

    // A node whose bar is not loaded is not drawn; the line goes on from the node before.
    if (! ticks.has_value())
        return std::nullopt;

    const auto value = node->getValue();
    return PlacedNode { tickPositionToViewX (*ticks), valToViewY (value), value, node->getType() };
}

int AuLane::placedNodeBefore (int index, int stop) const
{
    for (auto i = index - 1; i > stop; --i)
        if (placeNode (i).has_value())
            return i;

    return stop;
}

int AuLane::placedNodeFrom (int index, int stop) const
{
    for (auto i = index; i < stop; ++i)
        if (placeNode (i).has_value())
            return i;

    return stop;
}

std::optional<Poser> AuLane::poserAtViewX (float x, int ticksBeyond) const
{
    const auto ticks = std::floor (static_cast<double> (viewXToTicks (x))) + ticksBeyond;
    constexpr auto lowest = static_cast<double> (std::numeric_limits<int>::min());
    constexpr auto highest = static_cast<double> (std::numeric_limits<int>::max());

    if (! std::isfinite (ticks) || ticks < lowest || ticks > highest)
        return std::nullopt;

    return getLaneContext().score.ticksToPoser (static_cast<int> (ticks));
}

std::pair<int, int> AuLane::placedNodesAround (float left, float right, int first, int last) const
{
    // Halving needs bars whose ids and starts follow the score's order; nodes lie within their
    // bars, as the score gives them and the tool draws them.
    auto& bars = getLaneContext().score.getBarIndex();
    if (bars.size() == 0 || ! bars[bars.size() - 1].idsAscending || ! bars[bars.size() - 1].globalPosAscending)
        return { first, last };

    // Every node before `from` lies left of `left`, every node after `to` right of `right`.
    auto from = first;
    if (const auto place = poserAtViewX (left, -1))
        from = std::max (first, placedNodeBefore (curve.indexOfFirstNodeAtOrAfter (*place), first));

    auto to = last;
    if (const auto place = poserAtViewX (right, 2))
        to = std::min (last, placedNodeFrom (curve.indexOfFirstNodeAfter (*place), last));

    return { from, to };
}

void AuLane::drawCurve (juce::Graphics& g)
{
    fillPoints.clear();
    const auto bipolar = isBipolar();
    const auto centre = getCentreValue();
    const auto base = baseline();
    const auto count = curve.getNumNodes();
    // Lines and nodes wholly beside the painted area would be dropped by the renderer; they are
    // neither visited nor shaped here (a long curve has thousands outside the view).
    const auto clip = g.getClipBounds().toFloat();
    const auto beside = [&clip] (float x1, float x2, float reach)
    { return std::max (x1, x2) + reach < clip.getX() || std::min (x1, x2) - reach > clip.getRight(); };

    const auto first = placedNodeFrom (0, count);
    const auto last = first < count ? placedNodeBefore (count, first - 1) : count;

    if (first >= count)
    {
        drawPassingPath (g);
        fillCurve (g, clip);
        return;
    }

    auto [from, to] = placedNodesAround (clip.getX() - auLaneNodeReach, clip.getRight() + auLaneNodeReach, first, last);

    // The fill leaves out the inner points of runs wholly beside the area (see above), so the
    // walk starts and ends at nodes that add points to it; a node that must be drawn widens
    // the walk to the whole curve.
    while (from > first && placeNode (from)->type == Node::Type::none)
        from = placedNodeBefore (from, first);
    while (to < last && placeNode (to)->type == Node::Type::none)
        to = placedNodeFrom (to + 1, last);
    if (from > first && ! beside (placeNode (from)->x, placeNode (from)->x, auLaneNodeReach))
        from = first;
    if (to < last && ! beside (placeNode (to)->x, placeNode (to)->x, auLaneNodeReach))
        to = last;

    const auto start = *placeNode (from);
    float px = start.x, py = start.y;

    if (from == first)
    {
        if (! beside (px, px, auLaneNodeReach))
            drawNode (g, px, py, start.type, bipolar && start.value == centre);
        g.setColour (curveColour);
        drawLeftWing (g, px, py, start.type);
        if (fillPoints.empty())
            fillPoints.push_back ({ px, base });
        fillPoints.push_back ({ px, py });
    }
    else
    {
        // The fill starts where it would for the whole curve; all up to here lies left of the area.
        const auto firstNode = *placeNode (first);
        const auto wing = staff.getLeftWingNode (getSignedControlNum());
        const auto startX = wing.has_value() ? getScoreViewLeft() - tickDurationToViewWidth (wing->getDist()) : firstNode.x;
        fillPoints.push_back ({ startX, base });
        fillPoints.push_back ({ px, py });
    }

    for (auto i = from + 1; i <= to; ++i)
    {
        const auto placed = placeNode (i);
        if (! placed.has_value())
            continue;

        const auto [x, y, value, type] = *placed;
        if (! beside (x, x, auLaneNodeReach))
            drawNode (g, x, y, type, bipolar && value == centre);
        g.setColour (curveColour);

        if (type == Node::Type::jump)
        {
            if (! beside (px, x, auLaneLineReach))
            {
                g.drawLine (px, py, x, py, 2.0f);
                g.drawLine (x, py, x, y, 2.0f);
            }
            fillPoints.push_back ({ x, py });
            fillPoints.push_back ({ x, y });
        }
        else if (type == Node::Type::ramp)
        {
            if (! beside (px, x, auLaneLineReach))
                g.drawLine (px, py, x, y, 2.0f);
            fillPoints.push_back ({ x, y });
        }

        px = x;
        py = y;
    }

    if (to < last)
    {
        // Everything after `to` lies right of the area: only the last point it adds to the fill
        // counts, and the right wing starts from the last node.
        auto pointFrom = last;
        while (pointFrom > to && placeNode (pointFrom)->type == Node::Type::none)
            pointFrom = placedNodeBefore (pointFrom, to);
        if (pointFrom > to)
            fillPoints.push_back ({ placeNode (pointFrom)->x, placeNode (pointFrom)->y });

        const auto end = *placeNode (last);
        px = end.x;
        py = end.y;
    }

    drawRightWing (g, px, py);
    fillCurve (g, clip);
}

void AuLane::fillCurve (juce::Graphics& g, juce::Rectangle<float> clip)
{
    if (fillPoints.empty())
        return;

    const auto end = fillPoints.back();
    fillPoints.push_back ({ end.x, baseline() });
    g.setColour (curveColour.withAlpha (static_cast<juce::uint8> (51)));
    g.fillPath (auLaneFillCutToColumns (fillPoints, clip.getX() - 1.0f, clip.getRight() + 1.0f));
}

void AuLane::drawNode (juce::Graphics& g, float x, float y, Node::Type type, bool centred)
{
    if (type != Node::Type::ramp && type != Node::Type::jump)
        return;

    const auto shape = [&] (float size)
    {
        const juce::Rectangle<float> area (x - size / 2.0f, y - size / 2.0f, size, size);
        if (type == Node::Type::ramp)
            g.fillEllipse (area);
        else
            g.fillRect (area);
    };

    if (centred)
    {
        g.setColour (curveColour.withAlpha (0.3f));
        shape (12.0f);
    }

    g.setColour (curveColour);
    shape (6.0f);
}

std::optional<juce::Point<float>> AuLane::startFillAtLeftWing()
{
    const auto wing = staff.getLeftWingNode (getSignedControlNum());
    if (! wing.has_value())
        return std::nullopt;

    const auto xw = getScoreViewLeft() - tickDurationToViewWidth (wing->getDist());
    const auto yw = wingValToViewY (wing->getValue());
    fillPoints.push_back ({ xw, baseline() });
    fillPoints.push_back ({ xw, yw });
    return juce::Point<float> (xw, yw);
}

void AuLane::drawLeftWing (juce::Graphics& g, float x1, float y1, Node::Type type)
{
    const auto wingPoint = startFillAtLeftWing();
    if (! wingPoint.has_value())
        return;

    const auto xw = wingPoint->x, yw = wingPoint->y;
    g.setColour (curveColour);

    if (type == Node::Type::jump)
    {
        g.drawLine (xw, yw, x1, yw, 2.0f);
        fillPoints.push_back ({ x1, yw });
        g.drawLine (x1, yw, x1, y1, 2.0f);
        fillPoints.push_back ({ x1, y1 });
    }
    else if (type == Node::Type::ramp)
    {
        g.drawLine (xw, yw, x1, y1, 2.0f);
        fillPoints.push_back ({ x1, y1 });
    }
}

void AuLane::drawRightWing (juce::Graphics& g, float xl, float yl)
{
    g.setColour (curveColour);
    const auto wing = staff.getRightWingNode (getSignedControlNum());

    if (! wing.has_value())
    {
        const auto right = static_cast<float> (getWidth());
        const float dashes[] = { 7.0f, 4.0f };
        auLaneDrawDashedLine (g, { xl, yl, right, yl }, dashes, 2);
        fillPoints.push_back ({ right, yl });
        return;
    }

    const auto xw = getScoreViewRight() + tickDurationToViewWidth (wing->getDist());
    const auto yw = wingValToViewY (wing->getValue());

    switch (wing->getType())
    {
        case Node::Type::jump:
            g.drawLine (xl, yl, xw, yl, 2.0f);
            g.drawLine (xw, yl, xw, yw, 2.0f);
            fillPoints.push_back ({ xw, yl });
            break;
        case Node::Type::ramp:
            g.drawLine (xl, yl, xw, yw, 2.0f);
            break;
        case Node::Type::none:
            break;
    }

    fillPoints.push_back ({ xw, yw });
}

void AuLane::drawPassingPath (juce::Graphics& g)
{
    if (const auto wingPoint = startFillAtLeftWing())
        drawRightWing (g, wingPoint->x, wingPoint->y);
}

void AuLane::findAndShowNearestTag (float x, float y)
{
    juce::ignoreUnused (y);
    const auto p = viewXtoPoser (x);
    if (! p.has_value())
        return;

    const auto& score = getLaneContext().score;
    const auto half = static_cast<int> (std::ceil (viewWidthToDocWidth (tag.getViewWidth()) / 2.0f));
    const auto from = score.getRealPoser (p->getBarId(), p->getPos() - half);
    const auto to = score.getRealPoser (p->getBarId(), p->getPos() + half);

    const auto before = from.has_value() ? curve.getLastNodeIncl (*from, *p) : std::nullopt;
    const auto after = to.has_value() ? curve.getFirstNodeIncl (*p, *to) : std::nullopt;
    std::optional<Node> chosen;

    if (before.has_value() && after.has_value())
    {
        const auto ticks = score.poserToTicks (p->getBarId(), p->getPos());
        const auto ticksOf = [&] (const Node& n) { return score.poserToTicks (n.getPoser().getBarId(), n.getPoser().getPos()); };
        // A tie goes to the later node.
        chosen = (ticks - ticksOf (*before)) < (ticksOf (*after) - ticks) ? before : after;
    }
    else
    {
        chosen = before.has_value() ? before : after;
    }

    if (chosen.has_value())
        showTag (*chosen);
}

void AuLane::showTag (const Node& node)
{
    setTaggedNode (node.tree);
    placeTag();
    tag.setVisible (true);
}

std::optional<Node> AuLane::getTaggedNode() const
{
    return taggedNode.isValid() ? std::optional<Node> (Node (taggedNode)) : std::nullopt;
}

void AuLane::setTaggedNode (juce::ValueTree node)
{
    if (taggedNode == node)
        return;

    if (taggedNode.isValid())
        taggedNode.removeListener (this);

    taggedNode = std::move (node);

    if (taggedNode.isValid())
        taggedNode.addListener (this);
}

void AuLane::updateTag()
{
    if (! taggedNode.isValid())
        return;

    // The node's own change shows in the curve around it.
    const auto poser = Node (taggedNode).getPoser();
    repaintCurveBetween (poser, poser);
    placeTag();
}

void AuLane::placeTag()
{
    if (! taggedNode.isValid())
        return;

    const auto before = tag.viewBounds();
    const Node node (taggedNode);
    const auto value = node.getValue();
    const auto max = static_cast<float> (getMaxValue());
    tag.setPoser (node.getPoser());
    tag.setLabel (isBipolar() ? midi::formatPitchBendTagLabel (value, isPitchBendNp()) : juce::String (value));
    tag.setViewWidth (isPitchBendNp() ? 36.0f : 24.0f);
    tag.setHotSpotViewY ((max - static_cast<float> (value)) / max * (static_cast<float> (getHeight()) - 2.0f * margin));
    requestRepaint (before);
    requestRepaint (tag.viewBounds());
}

void AuLane::setCurveColor (juce::Colour colour)
{
    curveColour = colour;
    tag.setColor (colour);
}

void AuLane::showNodePanel()
{
    if (! taggedNode.isValid())
        return;

    tag.setEditing (true);
    removeNodePanel();

    nodePanel = std::make_unique<nodePanel::NodePanel> (Node (taggedNode), getMaxValue(), isPitchBendNp());
    auto& panel = *nodePanel;
    panel.setAlwaysOnTop (true);
    panel.addToDesktop (juce::ComponentPeer::windowHasDropShadow);

    const auto tagBounds = tag.viewBounds();
    const auto screen = getScreenPosition();
    const auto left = screen.x + juce::roundToInt (tagBounds.getX() + tagBounds.getWidth() / 2.0f) - panel.panelWidth / 2;
    const auto top = screen.y + juce::roundToInt (tagBounds.getY())
                     - (juce::roundToInt (tagBounds.getHeight()) + panel.panelHeight);
    panel.setBounds (left, top, panel.panelWidth, panel.panelHeight);
    panel.toFront (true);
    panel.setVisible (true);
    panel.getValueEditor().grabKeyboardFocus();

    if (auLaneTool != nullptr)
    {
        auto* laneTool = auLaneTool;
        panel.onSubmit = [laneTool] { laneTool->onNodePanelSubmit(); };
        panel.onPreSubmit = [laneTool] { laneTool->onNodePanelPreSubmit(); };
    }
}

void AuLane::removeNodePanel()
{
    if (nodePanel == nullptr)
        return;

    nodePanel->retire();

    if (nodePanel->hasKeyboardFocus (true))
        nodePanel->giveAwayKeyboardFocus();

    gfx::deleteLater (std::move (nodePanel));
}

void AuLane::hideNodePanelForPreSubmit()
{
    if (nodePanel != nullptr)
        nodePanel->setVisible (false);
}

bool AuLane::isNodePanelVisible() const
{
    return nodePanel != nullptr && nodePanel->isVisible();
}

void AuLane::cleanNodesExcl (const Poser& from, const Poser& to)
{
    curve.removeNodesExcl (from, to);
}

void AuLane::repaintCurveBetween (const Poser& from, const Poser& to)
{
    auto left = 0.0f, right = static_cast<float> (getWidth());
    const auto count = curve.getNumNodes();

    if (const auto before = placedNodeBefore (curve.indexOfFirstNodeAtOrAfter (from), -1); before >= 0)
        left = placeNode (before)->x - auLaneNodeReach;
    if (const auto after = placedNodeFrom (curve.indexOfFirstNodeAfter (to), count); after < count)
        right = placeNode (after)->x + auLaneNodeReach;

    requestRepaint ({ left, 0.0f, right - left, static_cast<float> (getHeight()) });
}

void AuLane::constrainPoserToScore (Poser& poser) const
{
    const auto last = getLaneContext().score.getLastPoser();

    if (poser > last)
        poser = last;
}

void AuLane::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    if (tree.hasType (SnapSettings::SNAP_SETTINGS))
        repaint();

    if (taggedNode.isValid() && tree == taggedNode)
    {
        // A node that moved also leaves the curve where it was.
        if (property != Node::val && property != Node::nodeType)
            repaint();
        updateTag();
    }
}
} // namespace nox::au
