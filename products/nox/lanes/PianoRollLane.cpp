/*
 * Builds the roll port from the constructor's arguments, shows it as a child and stretches it over
 * the whole lane at every resize.
 */
#include "products/nox/lanes/PianoRollLane.h"

#include "products/nox/lanes/RollPort.h"

namespace nox
{
PianoRollLane::PianoRollLane (Staff staff, INoxara& noxara, LaneContext context, Tool* tool, TrackStyleSvc& trackStyles)
    : port (std::make_unique<roll::RollPort> (std::move (staff), noxara, std::move (context), tool, trackStyles))
{
    addAndMakeVisible (*port);
}

PianoRollLane::~PianoRollLane() = default;

void PianoRollLane::resized()
{
    port->setBounds (getLocalBounds());
}
} // namespace nox
