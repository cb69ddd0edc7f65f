#include "support/BenchCurves.h"

#include "support/TempoCurveBuilder.h"

namespace quill::test
{
void fillBenchControllerCurve (nox::Curve& curve, int nodes, int bars)
{
    const auto spacing = bars * 1024 / nodes;
    for (int i = 0; i < nodes; ++i)
    {
        const auto ticks = i * spacing;
        curve.addNode (ticks / 1024 + 1, ticks % 1024, (i * 37) % 128, i % 3 == 0 ? nox::Node::Type::jump : nox::Node::Type::ramp);
    }
}

void fillBenchTempoCurve (nox::Score& score, int points, int spacing)
{
    TempoCurveBuilder curve (score);
    curve.startLevel (100.0f);
    for (int i = 0; i < points; ++i)
    {
        const auto ticks = i * spacing;
        const auto bar = 1 + ticks / 1024, pos = ticks % 1024;
        if (bar % 64 == 0 && pos == 0)
            curve.mark (bar, pos, 90.0f, nox::Poser (bar, 512), "rit.");
        else if (bar % 64 == 0 && pos <= 512)
            curve.probe (bar, pos, 90.0f - static_cast<float> (pos) / 64.0f);
        else
            curve.node (bar, pos, 80.0f + static_cast<float> (i % 40));
    }
}
} // namespace quill::test
