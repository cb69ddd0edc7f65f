/*
 * Ties a score to its arrangement state; the lane context reads both members, so they must be
 * declared before it.
 */
#include "products/nox/editor/ArrangementContext.h"

namespace nox
{
ArrangementContext::ArrangementContext (Score s, ArrangementState state, TrackStyleSvc& styles)
    : score (std::move (s)),
      arrangementState (std::move (state)),
      laneContext (score, arrangementState.getOrCreateCameraState(), SnapSettings (arrangementState.getOrCreateSnapSettings())),
      trackStyles (styles)
{
}
} // namespace nox
