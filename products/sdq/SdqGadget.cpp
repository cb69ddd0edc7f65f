#include "products/sdq/SdqGadget.h"

namespace sdq
{
SdqGadget::SdqGadget (IProduct& owner, SdqState stateToShare, SdqPreferences preferencesToShare)
    : Gadget2 (GadgetState (stateToShare.getTree())), product (owner), state (std::move (stateToShare)),
      preferences (std::move (preferencesToShare))
{
}
} // namespace sdq
