/*
 * Builds benchmark curves by pure arithmetic on the node index, with no random source, so equal
 * arguments give equal curves. Positions are counted in ticks from the start, then split into a
 * bar and a place in it.
 */
#include "support/BenchCurves.h"

#include "support/ScoreBuilder.h"
#include "support/TempoCurveBuilder.h"

#include "products/nox/model/Staff.h"

namespace quill::test
{
void fillBenchControllerCurve (nox::Curve& curve, int nodes, int bars)
{
    // Whole ticks between nodes: 1000 nodes over 500 bars lie 512 apart. More nodes than ticks
    // would give 0 and put them all at the start.
    const auto spacing = bars * 1024 / nodes;
    for (int i = 0; i < nodes; ++i)
    {
        const auto ticks = i * spacing;
        // Bars count from 1: at spacing 512, node 3 is tick 1536, so bar 2, position 512, value
        // 111, a jump.
        curve.addNode (ticks / 1024 + 1, ticks % 1024, (i * 37) % 128, i % 3 == 0 ? nox::Node::Type::jump : nox::Node::Type::ramp);
    }
}

void buildBenchControllerScore (nox::Score& score, nox::CameraState& camera, int nodes)
{
    ScoreBuilder builder (score);
    builder.bars (500, 4, 4);
    builder.staff (1, "Violin");
    auto curve = nox::Staff (score.getStaff (1)).getOrCreateCurve (7);
    fillBenchControllerCurve (curve, nodes, 500);
    camera.tree.setProperty (nox::CameraState::scrollX, builder.endTicks() / 2, nullptr);
}

void fillBenchTempoCurve (nox::Score& score, int points, int spacing)
{
    TempoCurveBuilder curve (score);
    curve.startLevel (100.0f);
    for (int i = 0; i < points; ++i)
    {
        const auto ticks = i * spacing;
        const auto bar = 1 + ticks / 1024, pos = ticks % 1024;
        // At spacing 256, bar 64 gets a mark at 0, probes of 86 and 82 at 256 and 512, and a plain
        // node at 768.
        if (bar % 64 == 0 && pos == 0)
            curve.mark (bar, pos, 90.0f, nox::Poser (bar, 512), "rit.");
        else if (bar % 64 == 0 && pos <= 512)
            curve.probe (bar, pos, 90.0f - static_cast<float> (pos) / 64.0f);
        else
            curve.node (bar, pos, 80.0f + static_cast<float> (i % 40));
    }
}
} // namespace quill::test
