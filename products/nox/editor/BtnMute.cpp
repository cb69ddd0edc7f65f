/*
 * Keeps a header button in step with its staff's mute mode and flips that mode on a press. The
 * press writes the model first and then sends the request. The lit state follows from the tree's
 * change callback, so a change made elsewhere shows too.
 */
#include "products/nox/editor/BtnMute.h"

#include "engine/product/IProductActionSender.h"
#include "products/nox/core/INoxara.h"
#include "products/nox/core/actions/DataStr.h"
#include "products/nox/core/actions/StaffDataStrs.h"
#include "products/nox/core/actions/StaffMute.h"

namespace nox::header
{
BtnMute::BtnMute (Staff s, INoxara& n) : staff (std::move (s)), noxara (n)
{
    colour = juce::Colour (0xffffa500);
    label = "M";
    syncState();
    staff.tree.addListener (this);
}

BtnMute::~BtnMute()
{
    staff.tree.removeListener (this);
}

void BtnMute::mouseDown (const juce::MouseEvent&)
{
    const auto next = staff.getMute() == Staff::Mute::muted ? Staff::Mute::notMuted : Staff::Mute::muted;
    staff.setMute (next);

    actions::StaffMute request;
    actions::setArgWithDataStr (request, actions::buildStaffMuteDataStr (staff, next));
    noxara.getProductActionSender().sendAction (request, false);
}

void BtnMute::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // Changes in the staff's child trees arrive here as well, so the tree is compared along with
    // the property.
    if (tree == staff.tree && property == Staff::mute)
        syncState();
}

void BtnMute::syncState()
{
    state = staff.getMute() == Staff::Mute::muted ? 1 : 0;
    repaint();
}
} // namespace nox::header
