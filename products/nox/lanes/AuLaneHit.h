#pragma once

#include "products/nox/model/Node.h"

#include <optional>

namespace nox::au
{
// What a press in an automation lane hit: nothing (kind 0) or the value tag (kind 1) with the
// node it shows.
struct AuLaneHit
{
    static constexpr int nothing = 0;
    static constexpr int valueTag = 1;

    int kind = nothing;
    std::optional<Node> node;
};
} // namespace nox::au
