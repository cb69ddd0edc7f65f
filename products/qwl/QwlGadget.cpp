#include "products/qwl/QwlGadget.h"

namespace qwl
{
QwlGadget::QwlGadget (QwlState stateToShare)
    : Gadget2 (GadgetState (stateToShare.getTree())), state (std::move (stateToShare))
{
}
} // namespace qwl
