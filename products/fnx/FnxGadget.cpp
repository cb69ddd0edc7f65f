#include "products/fnx/FnxGadget.h"

namespace fnx
{
FnxGadget::FnxGadget (FnxState optionsToShare, FnxScoreState scoreStateToShare)
    : Gadget2 (GadgetState (optionsToShare.getTree())), options (std::move (optionsToShare)),
      scoreState (std::move (scoreStateToShare))
{
    setBodyWidth (600);
    setBodyHeight (206);
    setHeadVisible (true);
}
} // namespace fnx
