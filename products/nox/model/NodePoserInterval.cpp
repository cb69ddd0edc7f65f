/*
 * Stores a stretch's two ends unchecked, without putting them in order.
 */
#include "products/nox/model/NodePoserInterval.h"

namespace nox
{
NodePoserInterval::NodePoserInterval (NodePoser f, bool fOpen, NodePoser t, bool tOpen)
    : from (f), to (t), fromOpen (fOpen), toOpen (tOpen)
{
}
} // namespace nox
