#pragma once

#include "products/nox/lanes/AuCon.h"

namespace nox
{
// A staff's automation overlay on its track lane: it holds the staff's automation container,
// hidden until the track lane shows it.
class AutomationLane : public juce::Component
{
public:
    AutomationLane (Staff staff, INoxara& noxara, LaneContext context);

    void resized() override;

    au::AuCon& getAuCon() { return auCon; }

private:
    au::AuCon auCon;
};
} // namespace nox
