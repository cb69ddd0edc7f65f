#pragma once

#include "products/nox/editor/lanekit/ToolCanvas.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace nox
{
class INoxara;
class Staff;
class TrackLane;
class TrackLanesArea;

namespace roll
{
class RollGrid;
}

// The lanes column as the roll grid tool sees it: one surface for its rubber band and hints
// across all tracks, selection by a rectangle of the column, repaints, and the lane of a
// staff. Audio lanes have no piano roll and are skipped.
class RollMultiLaneSvc
{
public:
    RollMultiLaneSvc (TrackLanesArea& lanes, INoxara& noxara);

    juce::Point<float> containerPointFromEvent (const juce::MouseEvent& e) const;
    // Every piano roll gets the part of the rectangle inside its row, in its own coordinates
    // (empty when the band misses it); without add mode that also clears the rolls missed.
    void selectNotesInContainerRect (const juce::Rectangle<float>& rect, bool addToSelection);
    void repaintContainer();
    void repaintAllRollGrids();
    void forEachRollGrid (const std::function<void (roll::RollGrid&)>& visit) const;
    void setHintsPainter (ToolCanvas::HintsPainter* painter);
    // Null when no lane shows the staff.
    TrackLane* getTrackLane (const Staff& staff) const;

    TrackLanesArea& getContainer() const { return lanes; }

private:
    TrackLanesArea& lanes;
    INoxara& noxara;
};
} // namespace nox
