/*
 * Draws one tempo mark as a text box whose place and size come from its curve point. The lane gets
 * a tick position and a fixed width once, at construction, while viewBounds works out the box anew
 * on each call and so follows the lane's current scale. Afterwards the element listens to its
 * point only for muting, which asks the lane for a repaint.
 */
#include "products/nox/tempo/TempoMarkElem.h"

#include "engine/gfx/FontTable.h"
#include "engine/gfx/Shapes.h"
#include "products/nox/editor/lanekit/ILane.h"
#include "products/nox/model/Score.h"

namespace nox
{
TempoMarkElem::TempoMarkElem (ILane& lane, Score& s, ValueToHeight toHeight, Repaint repaint, CurvePoint p)
    : LaneElem (lane), point (std::move (p)), score (s), valueToHeight (std::move (toHeight)), repaintLane (std::move (repaint))
{
    point.tree.addListener (this);
    syncFromPoint();
}

TempoMarkElem::~TempoMarkElem()
{
    point.tree.removeListener (this);
}

int TempoMarkElem::spanTicks() const
{
    if (point.getType() != CurvePoint::Type::mark)
        return 0;

    const auto spanTo = Poser::fromString (point.tree[CurvePoint::spanToPoser].toString());

    if (spanTo.isClear())
        return 0;

    // The end comes first, so a later end is positive: a mark at tick 1024 with its span ending at
    // 1536 gives 512.
    return score.ticksDiff (spanTo, point.getPoser());
}

void TempoMarkElem::syncFromPoint()
{
    tickPos = getLane().poserToTicks (point.getBarId(), point.getPos());
    const auto span = spanTicks();

    // An end at or before the mark counts as no span, the same rule as in viewBounds.
    if (span > 0)
        setFixedViewWidth (getLane().tickDurationToViewWidth (span));
    else
        unsetFixedViewWidth();
}

juce::Rectangle<float> TempoMarkElem::viewBounds() const
{
    const auto span = spanTicks();
    const auto width = span >= 1 ? getLane().tickDurationToViewWidth (span) : widthWithoutSpan;
    return { getLane().poserToViewX (point.getBarId(), point.getPos()), valueToHeight (point.getValue()), width, boxHeight };
}

void TempoMarkElem::paint (juce::Graphics& g)
{
    const auto bounds = viewBounds();
    const auto muted = point.isMuted();

    g.setColour (fillColour);
    gfx::fillRoundedRect (g, bounds, 1.0f, true, true, true, true);

    g.setColour (muted ? textColour.withAlpha (0.5f) : textColour);
    gfx::setFont (g, gfx::fontStyle (3));
    // Leaves 4 px of padding on each side. A box 6 px wide would give -2, which jmax turns into 0.
    const juce::Rectangle<float> textArea (bounds.getX() + 4.0f, bounds.getY() + 4.0f,
                                           juce::jmax (bounds.getWidth() - 8.0f, 0.0f), juce::jmax (boxHeight - 8.0f, 0.0f));
    g.drawText (point.tree[CurvePoint::label].toString(), textArea, juce::Justification::centredLeft, true);

    g.setColour (muted ? borderColour.withAlpha (0.5f) : borderColour);
    gfx::drawRoundedRect (g, bounds, 1.0f, 1.0f, true, true, true, true);
}

void TempoMarkElem::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& key)
{
    // Calling an empty std::function throws, hence the last test.
    if (tree == point.tree && key == CurvePoint::muted && repaintLane)
        repaintLane();
}
} // namespace nox
