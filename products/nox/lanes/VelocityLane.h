#pragma once

#include "products/nox/lanes/VelCon.h"

namespace nox
{
// What the track lane lays over the lower part of a staff's piano roll to show its
// velocities. It starts hidden; the track lane shows and hides the container.
class VelocityLane : public juce::Component
{
public:
    VelocityLane (Staff staff, INoxara& noxara, LaneContext context);

    void resized() override;

    ve::VelCon& getVelCon() { return velCon; }

private:
    ve::VelCon velCon;
};
} // namespace nox
