/*
 * Builds a lane and a tool for each automation configuration, wires the two together and files
 * both under the lane id. Lanes are stacked at full size and start hidden, so switching with
 * setActiveLane changes only visibility, not layout.
 */
#include "products/nox/lanes/AuCon.h"

#include "products/nox/core/INoxara.h"
#include "products/nox/lanes/AuLane.h"
#include "products/nox/lanes/AuLaneTool.h"
#include "products/nox/lanes/AuMod.h"

#include <cstdint>

namespace nox::au
{
AuCon::AuCon (Staff s, INoxara& n, LaneContext c)
    : noxara (n), staff (std::move (s)), context (std::move (c))
{
    loadLanes();
}

// Defined here because the maps' unique_ptrs need AuLane and AuLaneTool complete to delete them.
AuCon::~AuCon() = default;

void AuCon::loadLanes()
{
    tools.clear();
    lanes.clear();

    for (const auto& config : noxara.getAuMod().laneConfigs)
    {
        // The lanes and the score number pitch bend -2, the configuration 254.
        auto lane = std::make_unique<AuLane> (staff, static_cast<std::int8_t> (config.controlNum), context, noxara);
        lane->setVisible (false);
        lane->setFrameColour (config.tabColour);
        lane->setCurveColor (config.curveColour);

        auto tool = std::make_unique<AuLaneTool> (*lane, noxara);
        lane->setTool (tool.get());
        lane->setAuLaneTool (tool.get());
        tool->connectToCanvas (*lane);

        addChildComponent (*lane);
        // A later configuration with the same id replaces the earlier one's lane and tool.
        tools[config.laneId] = std::move (tool);
        // For a repeated id this destroys the earlier lane; its tool was replaced just before, so
        // no tool outlives its lane.
        lanes[config.laneId] = std::move (lane);
    }
    resized();
}

void AuCon::setActiveLane (int laneId)
{
    // Stored even when no lane matches. loadLanes leaves it unchanged, so after a reload call this
    // again to show a lane.
    activeLaneId = laneId;
    for (const auto& [id, lane] : lanes)
        lane->setVisible (id == laneId);
    repaint();
}

void AuCon::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xbbffffff));
}

void AuCon::resized()
{
    for (const auto& [id, lane] : lanes)
        lane->setBounds (getLocalBounds());
}

AuLane* AuCon::getLane (int laneId) const
{
    const auto found = lanes.find (laneId);
    return found == lanes.end() ? nullptr : found->second.get();
}

AuLaneTool* AuCon::getTool (int laneId) const
{
    const auto found = tools.find (laneId);
    return found == tools.end() ? nullptr : found->second.get();
}
} // namespace nox::au
