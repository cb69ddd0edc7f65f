#pragma once

#include "products/nox/lanes/IRollLanes.h"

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

// The lanes column of the key editor as the roll grid tool sees it. Audio lanes have no piano
// roll and are skipped.
class RollMultiLaneSvc : public IRollLanes
{
public:
    RollMultiLaneSvc (TrackLanesArea& lanes, INoxara& noxara);

    juce::Point<float> containerPointFromEvent (const juce::MouseEvent& e) const override;
    void selectNotesInContainerRect (const juce::Rectangle<float>& rect, bool addToSelection) override;
    void repaintContainer() override;
    void repaintAllRollGrids() override;
    void forEachRollGrid (const std::function<void (roll::RollGrid&)>& visit) const override;
    void setHintsPainter (ToolCanvas::HintsPainter* painter) override;
    roll::RollPort* getRollPort (const Staff& staff) const override;
    ToolCanvas& getCanvas() const override;
    // Null when no lane shows the staff.
    TrackLane* getTrackLane (const Staff& staff) const;

    TrackLanesArea& getContainer() const { return lanes; }

private:
    TrackLanesArea& lanes;
    INoxara& noxara;
};
} // namespace nox
