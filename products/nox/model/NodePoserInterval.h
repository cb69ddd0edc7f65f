#pragma once

#include "products/nox/model/NodePoser.h"

namespace nox
{
// A stretch of a curve between two node posers; an open end excludes its own node.
class NodePoserInterval
{
public:
    NodePoserInterval (NodePoser from, bool fromOpen, NodePoser to, bool toOpen);

    NodePoser from;
    NodePoser to;
    bool fromOpen = false;
    bool toOpen = false;
};
} // namespace nox
