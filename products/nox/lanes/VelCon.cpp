#include "products/nox/lanes/VelCon.h"

#include "products/nox/lanes/VelLane.h"
#include "products/nox/lanes/VelLaneTool.h"

namespace nox::ve
{
VelCon::VelCon (Staff s, INoxara& noxara, LaneContext context)
    : staff (std::move (s))
{
    lane = std::make_unique<VelLane> (staff, std::move (context), noxara);
    tool = std::make_unique<VelLaneTool> (*lane, noxara);
    lane->setTool (tool.get());
    lane->setVelLaneTool (tool.get());
    tool->connectToCanvas (*lane);
    addAndMakeVisible (*lane);
}

VelCon::~VelCon()
{
    // The tool takes its hints off the lane, so it goes first.
    tool.reset();
    lane.reset();
}

void VelCon::resized()
{
    lane->setBounds (getLocalBounds());
}
} // namespace nox::ve
