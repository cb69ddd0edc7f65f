#pragma once

#include "products/nox/core/ArrangementState.h"
#include "products/nox/editor/lanekit/LaneContext.h"

namespace nox
{
class TrackStyleSvc;

// The arrangement view's counterpart of the key editor context, on the arrangement state of
// the main tool's state file instead of the score's metadata. Copies share the trees.
class ArrangementContext
{
public:
    // Creates the arrangement state's camera and snap settings when they are missing.
    ArrangementContext (Score score, ArrangementState arrangementState, TrackStyleSvc& trackStyles);

    Score score;
    ArrangementState arrangementState;
    LaneContext laneContext;
    TrackStyleSvc& trackStyles;
};
} // namespace nox
