#pragma once

#include "products/nox/editor/lanekit/LaneContext.h"
#include "products/nox/model/Staff.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace nox
{
class INoxara;
}

namespace nox::ve
{
class VelLane;
class VelLaneTool;

// One staff's velocity lane with its tool, wired together; the lane fills the container.
class VelCon : public juce::Component
{
public:
    VelCon (Staff staff, INoxara& noxara, LaneContext context);
    ~VelCon() override;

    void resized() override;

    VelLane& getLane() { return *lane; }
    VelLaneTool& getTool() { return *tool; }

private:
    std::unique_ptr<VelLane> lane;
    std::unique_ptr<VelLaneTool> tool;
    Staff staff;
};
} // namespace nox::ve
