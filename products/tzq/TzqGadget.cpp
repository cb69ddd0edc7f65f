#include "products/tzq/TzqGadget.h"

namespace tzq
{
TzqGadget::TzqGadget (State stateToShare, IChordRemoteLoader& loader)
    : Gadget2 (GadgetState (stateToShare.getTree())), state (std::move (stateToShare)), chordLoader (loader)
{
    setBodyWidth (bodyWidth);
    setBodyHeight (bodyHeight);
    setHeadVisible (true);
}
} // namespace tzq
