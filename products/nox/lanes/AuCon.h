#pragma once

#include "products/nox/editor/lanekit/LaneContext.h"
#include "products/nox/lanes/IAuCon.h"
#include "products/nox/model/Staff.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <map>
#include <memory>

namespace nox
{
class INoxara;
}

namespace nox::au
{
class AuLane;
class AuLaneTool;

// One staff's automation lanes: a lane with its tool for every configured controller, shown
// or not in the tab strip, of which only the active one is visible, over a white veil that
// pales the piano roll below. The configuration is read once, when the container is built.
class AuCon : public IAuCon, public juce::Component
{
public:
    AuCon (Staff staff, INoxara& noxara, LaneContext context);
    ~AuCon() override;

    // Rebuilds every lane and tool from the automation configuration; all start hidden.
    void loadLanes();
    // Shows the lane with that id and hides the others; an id of no lane hides them all.
    void setActiveLane (int laneId);
    int getActiveLaneId() const { return activeLaneId; }

    void paint (juce::Graphics& g) override;
    void resized() override;

    // Null when no lane has that id.
    AuLane* getLane (int laneId) const;
    AuLaneTool* getTool (int laneId) const;
    const std::map<int, std::unique_ptr<AuLane>>& getLanes() const { return lanes; }

private:
    INoxara& noxara;
    std::map<int, std::unique_ptr<AuLane>> lanes;
    // After the lanes, so each tool goes before the lane it works on.
    std::map<int, std::unique_ptr<AuLaneTool>> tools;
    int activeLaneId = 0;
    Staff staff;
    LaneContext context;
};
} // namespace nox::au
