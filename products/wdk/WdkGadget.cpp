#include "products/wdk/WdkGadget.h"

namespace wdk
{
WdkGadget::WdkGadget (State stateToShare) : Gadget2 (GadgetState (stateToShare.getTree())), state (std::move (stateToShare))
{
    setBodyWidth (500);
    setBodyHeight (400);
    setHeadVisible (true);
}
} // namespace wdk
