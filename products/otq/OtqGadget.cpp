/*
 * Assembles the window from head and body and records its screen position in the state on every
 * move.
 */
#include "products/otq/OtqGadget.h"

namespace otq
{
// Members are initialised in declaration order, so the head gets its state from s before s is
// moved into the last member.
OtqGadget::OtqGadget (IOstrolin& tool, OtqState s)
    : head (*this, s), body (*this, tool), state (std::move (s))
{
    setHead (&head);
    setBody (&body);
    addDragger (&body);
}

OtqGadget::~OtqGadget() = default;

void OtqGadget::resized()
{
    Gadget::resized();
}

void OtqGadget::moved()
{
    state.tree.setProperty (IDs::x, getScreenX(), nullptr);
    state.tree.setProperty (IDs::y, getScreenY(), nullptr);
}
} // namespace otq
