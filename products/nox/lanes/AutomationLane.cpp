/*
 * Stretches the automation container over the whole overlay and adds it without changing its
 * visibility flag.
 */
#include "products/nox/lanes/AutomationLane.h"

namespace nox
{
AutomationLane::AutomationLane (Staff staff, INoxara& noxara, LaneContext context)
    : auCon (std::move (staff), noxara, std::move (context))
{
    addChildComponent (auCon);
}

void AutomationLane::resized()
{
    auCon.setBounds (getLocalBounds());
}
} // namespace nox
