#include "products/nox/lanes/AuLane.h"

#include "engine/gfx/DeleteLater.h"
#include "products/nox/core/INoxara.h"
#include "products/nox/lanes/AuLaneTool.h"
#include "products/nox/lanes/NodePanel.h"
#include "products/nox/lanes/PitchBendMapping.h"
#include "products/nox/model/ScoreMetaData.h"
#include "products/nox/model/SnapSettings.h"
#include "products/nox/model/SoundSet.h"

#include <algorithm>
#include <cmath>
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
juce::Path auLaneFillCutToColumns (const juce::Path& path, float left, float right)
{
    std::vector<juce::Point<float>> points;

    for (juce::Path::Iterator it (path); it.next();)
    {
        if (it.elementType == juce::Path::Iterator::startNewSubPath && points.empty())
            points.push_back ({ it.x1, it.y1 });
        else if (it.elementType == juce::Path::Iterator::lineTo)
            points.push_back ({ it.x1, it.y1 });
        else if (it.elementType != juce::Path::Iterator::closePath)
            return path;
    }

    if (points.size() < 4 || points.front().y != points.back().y)
        return path;

    // The last point of the leading run left of the area and the first of the trailing run.
    std::size_t first = 0, last = points.size() - 1;
    while (first + 1 < points.size() && points[first + 1].x < left && points[0].x < left)
        ++first;
    while (last > 0 && points[last - 1].x > right && points.back().x > right)
        --last;

    if (first + 1 >= last)
        return path;

    juce::Path cut;
    cut.setUsingNonZeroWinding (path.isUsingNonZeroWinding());
    cut.startNewSubPath (points[first].x, points.front().y);
    for (auto i = first; i <= last; ++i)
        cut.lineTo (points[i]);
    cut.lineTo (points[last].x, points.back().y);
    cut.closeSubPath();
    return cut;
}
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
        g.drawDashedLine ({ 0.0f, y, static_cast<float> (getWidth()), y }, dashes, 2, 1.0f);
    }

    drawCurve (g);

    g.setColour (frameColour);
    g.drawRect (getLocalBounds(), 3);
}

void AuLane::drawCurve (juce::Graphics& g)
{
    fillPath.clear();
    const auto& score = getLaneContext().score;
    const auto bipolar = isBipolar();
    const auto centre = getCentreValue();
    const auto base = baseline();
    bool anyDrawn = false;
    float px = 0.0f, py = 0.0f;
    // Lines and nodes wholly beside the painted area would be dropped by the renderer; skipping
    // them here saves shaping them (a long curve has thousands outside the view).
    const auto clip = g.getClipBounds().toFloat();
    const auto beside = [&clip] (float x1, float x2, float reach)
    { return std::max (x1, x2) + reach < clip.getX() || std::min (x1, x2) - reach > clip.getRight(); };

    for (const auto& child : curve.tree)
    {
        const Node node (child);
        const auto ticks = score.poserToTicksOp (node.getPoser().getBarId(), node.getPoser().getPos());

        // A node whose bar is not loaded is not drawn; the line goes on from the node before.
        if (! ticks.has_value())
            continue;

        const auto x = tickPositionToViewX (*ticks);
        const auto value = node.getValue();
        const auto y = valToViewY (value);
        const auto type = node.getType();
        if (! beside (x, x, 8.0f))
            drawNode (g, x, y, type, bipolar && value == centre);
        g.setColour (curveColour);

        if (! anyDrawn)
        {
            drawLeftWing (g, x, y, type);
            if (fillPath.isEmpty())
                fillPath.startNewSubPath (x, base);
            fillPath.lineTo (x, y);
            anyDrawn = true;
        }
        else if (type == Node::Type::jump)
        {
            if (! beside (px, x, 4.0f))
            {
                g.drawLine (px, py, x, py, 2.0f);
                g.drawLine (x, py, x, y, 2.0f);
            }
            fillPath.lineTo (x, py);
            fillPath.lineTo (x, y);
        }
        else if (type == Node::Type::ramp)
        {
            if (! beside (px, x, 4.0f))
                g.drawLine (px, py, x, y, 2.0f);
            fillPath.lineTo (x, y);
        }

        px = x;
        py = y;
    }

    if (anyDrawn)
        drawRightWing (g, px, py);
    else
        drawPassingPath (g);

    if (fillPath.isEmpty())
        return;

    const auto end = fillPath.getCurrentPosition();
    fillPath.lineTo (end.x, base);
    fillPath.closeSubPath();
    g.setColour (curveColour.withAlpha (static_cast<juce::uint8> (51)));
    g.fillPath (auLaneFillCutToColumns (fillPath, clip.getX() - 1.0f, clip.getRight() + 1.0f));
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
    fillPath.startNewSubPath (xw, baseline());
    fillPath.lineTo (xw, yw);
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
        fillPath.lineTo (x1, yw);
        g.drawLine (x1, yw, x1, y1, 2.0f);
        fillPath.lineTo (x1, y1);
    }
    else if (type == Node::Type::ramp)
    {
        g.drawLine (xw, yw, x1, y1, 2.0f);
        fillPath.lineTo (x1, y1);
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
        g.drawDashedLine ({ xl, yl, right, yl }, dashes, 2, 1.0f);
        fillPath.lineTo (right, yl);
        return;
    }

    const auto xw = getScoreViewRight() + tickDurationToViewWidth (wing->getDist());
    const auto yw = wingValToViewY (wing->getValue());

    switch (wing->getType())
    {
        case Node::Type::jump:
            g.drawLine (xl, yl, xw, yl, 2.0f);
            g.drawLine (xw, yl, xw, yw, 2.0f);
            fillPath.lineTo (xw, yl);
            break;
        case Node::Type::ramp:
            g.drawLine (xl, yl, xw, yw, 2.0f);
            break;
        case Node::Type::none:
            break;
    }

    fillPath.lineTo (xw, yw);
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
    updateTag();
    tag.setVisible (true);
    repaint();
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

    const Node node (taggedNode);
    const auto value = node.getValue();
    const auto max = static_cast<float> (getMaxValue());
    tag.setPoser (node.getPoser());
    tag.setLabel (isBipolar() ? midi::formatPitchBendTagLabel (value, isPitchBendNp()) : juce::String (value));
    tag.setViewWidth (isPitchBendNp() ? 36.0f : 24.0f);
    tag.setHotSpotViewY ((max - static_cast<float> (value)) / max * (static_cast<float> (getHeight()) - 2.0f * margin));
    repaint();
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
    for (const auto& node : curve.findNodesExcl (from, to))
        curve.removeNode (node);
}

void AuLane::constrainPoserToScore (Poser& poser) const
{
    const auto last = getLaneContext().score.getLastPoser();

    if (poser > last)
        poser = last;
}

void AuLane::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier&)
{
    if (tree.hasType (SnapSettings::SNAP_SETTINGS))
        repaint();

    if (taggedNode.isValid() && tree == taggedNode)
        updateTag();
}
} // namespace nox::au
