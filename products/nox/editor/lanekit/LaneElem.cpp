/*
 * Gives elements empty default painting and a repaint routed through their lane.
 */
#include "products/nox/editor/lanekit/LaneElem.h"

#include "products/nox/editor/lanekit/ILane.h"

namespace nox
{
LaneElem::LaneElem (ILane& l)
    : lane (l)
{
}

void LaneElem::paint (juce::Graphics&)
{
}

juce::String LaneElem::getDebugInfo() const
{
    return "LaneElem";
}

void LaneElem::repaint()
{
    // Covers just the current bounds, not where the element was before a move.
    lane.requestRepaint (viewBounds());
}
} // namespace nox
