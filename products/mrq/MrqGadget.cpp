#include "products/mrq/MrqGadget.h"

namespace mrq
{
MrqGadget::MrqGadget (MrqState stateToShare, MrqLibraryState libraryToShare)
    : Gadget2 (GadgetState (stateToShare.getTree())), state (std::move (stateToShare)),
      library (std::move (libraryToShare))
{
}
} // namespace mrq
