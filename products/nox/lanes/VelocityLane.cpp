/*
 * Stretches its one child over its full bounds; addChildComponent leaves that child hidden until
 * it is shown.
 */
#include "products/nox/lanes/VelocityLane.h"

namespace nox
{
VelocityLane::VelocityLane (Staff staff, INoxara& noxara, LaneContext context)
    : velCon (std::move (staff), noxara, std::move (context))
{
    addChildComponent (velCon);
}

void VelocityLane::resized()
{
    velCon.setBounds (getLocalBounds());
}
} // namespace nox
