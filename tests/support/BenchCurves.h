#pragma once

#include "products/nox/model/CameraState.h"
#include "products/nox/model/Curve.h"
#include "products/nox/model/Score.h"

namespace quill::test
{
// The long curves the benchmarks draw on, made the same way everywhere so their figures compare.

// `nodes` controller nodes spread evenly over `bars` 4/4 bars, values and shapes varying.
void fillBenchControllerCurve (nox::Curve& curve, int nodes, int bars);

// 500 4/4 bars, a violin on staff 1 whose controller 7 holds `nodes` such nodes, and the
// camera scrolled to the middle: the score the automation benchmarks draw on.
void buildBenchControllerScore (nox::Score& score, nox::CameraState& camera, int nodes);

// A tempo curve of `points` points `spacing` ticks apart from level 100: drawn nodes, and every
// 64 bars a rit. mark with its probes over the bar's first half.
void fillBenchTempoCurve (nox::Score& score, int points, int spacing);
} // namespace quill::test
