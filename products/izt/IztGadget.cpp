#include "products/izt/IztGadget.h"

namespace izt
{
IztGadget::IztGadget (State stateToShare) : Gadget2 (GadgetState (stateToShare.getTree())), state (std::move (stateToShare))
{
    setBodyWidth (300);
    setBodyHeight (480);
    setHeadVisible (true);
}
} // namespace izt
