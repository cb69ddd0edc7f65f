#pragma once

#include "products/nox/editor/lanekit/ToolCanvas.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace nox
{
class Staff;

namespace roll
{
class RollGrid;
class RollPort;
} // namespace roll

// The lanes column as the roll grid tool sees it: one surface for its rubber band and hints
// across all tracks, selection by a rectangle of the column, repaints, and the roll of a staff.
// The key editor that lays out the tracks implements it, so the tool needs nothing above it.
class IRollLanes
{
public:
    virtual ~IRollLanes() = default;

    virtual juce::Point<float> containerPointFromEvent (const juce::MouseEvent& e) const = 0;
    // Every piano roll gets the part of the rectangle inside its row, in its own coordinates
    // (empty when the band misses it); without add mode that also clears the rolls missed.
    virtual void selectNotesInContainerRect (const juce::Rectangle<float>& rect, bool addToSelection) = 0;
    virtual void repaintContainer() = 0;
    virtual void repaintAllRollGrids() = 0;
    virtual void forEachRollGrid (const std::function<void (roll::RollGrid&)>& visit) const = 0;
    virtual void setHintsPainter (ToolCanvas::HintsPainter* painter) = 0;
    // Null when no lane shows the staff.
    virtual roll::RollPort* getRollPort (const Staff& staff) const = 0;
    // The surface that holds every lane and paints the hints.
    virtual ToolCanvas& getCanvas() const = 0;
};
} // namespace nox
