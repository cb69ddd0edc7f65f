#pragma once

#include "products/nox/editor/lanekit/LaneContext.h"
#include "products/nox/model/Staff.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace nox
{
class INoxara;
class Tool;
class TrackStyleSvc;

namespace roll
{
class RollPort;
}

// The piano roll of one staff as its track lane places it: the roll port over the whole lane.
class PianoRollLane : public juce::Component
{
public:
    PianoRollLane (Staff staff, INoxara& noxara, LaneContext context, Tool* tool, TrackStyleSvc& trackStyles);
    ~PianoRollLane() override;

    roll::RollPort& getRollPort() { return *port; }

    void resized() override;

private:
    std::unique_ptr<roll::RollPort> port;
};
} // namespace nox
