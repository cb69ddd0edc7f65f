/*
 * Takes its three parts by value and moves them into the members.
 */
#include "products/nox/editor/lanekit/LaneContext.h"

namespace nox
{
LaneContext::LaneContext (Score s, CameraState c, SnapSettings snap)
    : score (std::move (s)), camera (std::move (c)), snapSettings (std::move (snap))
{
}
} // namespace nox
