/*
 * Mirrors one staff's solo flag: a press flips the flag in the model and then sends the action,
 * while the lit state is refreshed only through the tree listener, so a solo changed elsewhere
 * lights the button the same way.
 */
#include "products/nox/editor/BtnSolo.h"

#include "engine/product/IProductActionSender.h"
#include "products/nox/core/INoxara.h"
#include "products/nox/core/actions/DataStr.h"
#include "products/nox/core/actions/StaffDataStrs.h"
#include "products/nox/core/actions/StaffSolo.h"

namespace nox::header
{
BtnSolo::BtnSolo (Staff st, Score sc, INoxara& n) : staff (std::move (st)), score (std::move (sc)), noxara (n)
{
    colour = juce::Colour (0xfff5f32f);
    label = "S";
    syncState();
    staff.tree.addListener (this);
}

BtnSolo::~BtnSolo()
{
    staff.tree.removeListener (this);
}

void BtnSolo::mouseDown (const juce::MouseEvent&)
{
    // Read once before the write, since asking the staff again afterwards would give the flipped
    // value.
    const bool next = ! staff.getSolo();
    staff.setSolo (next);

    actions::StaffSolo request;
    actions::setArgWithDataStr (request, actions::buildStaffSoloDataStr (staff, next, score));
    noxara.getProductActionSender().sendAction (request, false);
}

void BtnSolo::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    if (tree == staff.tree && property == Staff::solo)
        syncState();
}

void BtnSolo::syncState()
{
    state = staff.getSolo() ? 1 : 0;
    repaint();
}
} // namespace nox::header
