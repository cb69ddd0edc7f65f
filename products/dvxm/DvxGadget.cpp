/*
 * Gives the window its body and records its screen position in the shared state tree on each move,
 * without undo.
 */
#include "products/dvxm/DvxGadget.h"

namespace dvxm
{
DvxGadget::DvxGadget (IDrumlish& owner, DvxState stateToShare)
    : tool (owner), state (std::move (stateToShare))
{
    setBody (&body);
}

DvxGadget::~DvxGadget() = default;

void DvxGadget::moved()
{
    state.getTree().setProperty (DvxState::x, getScreenX(), nullptr);
    state.getTree().setProperty (DvxState::y, getScreenY(), nullptr);
}
} // namespace dvxm
