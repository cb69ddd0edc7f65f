#pragma once

#include "products/nox/model/CameraState.h"
#include "products/nox/model/Score.h"
#include "products/nox/model/SnapSettings.h"

namespace nox
{
// What every lane of one view shares: the score, the view's horizontal camera and its snap
// grid. Copies share the trees, so all lanes built on copies of one context scroll, zoom and
// snap together.
class LaneContext
{
public:
    LaneContext (Score score, CameraState camera, SnapSettings snapSettings);

    Score score;
    CameraState camera;
    SnapSettings snapSettings;
};
} // namespace nox
