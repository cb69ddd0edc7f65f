// Automation and tempo curves under the load of drawing: appends in drawing order, inserts in
// random order and bounded searches, each over curves of growing size.
#include "products/nox/model/Curve.h"
#include "products/nox/model/Curve2.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

namespace
{
// With a node every 32 ticks a bar holds 32 nodes, so a curve of 10,000 nodes reaches bar 313:
// growing the count lengthens the curve and leaves its density the same.
constexpr int ticksPerBar = 1024;
constexpr int nodeSpacing = 32;

// Bars count from 1 and positions from 0: index 33 is 1056 ticks, which gives bar 2, position 32.
// Different indices never share a place, so the add-or-update calls below meet a new place each
// time.
std::pair<int, int> placeOfIndex (int i)
{
    const auto ticks = i * nodeSpacing;
    return { 1 + ticks / ticksPerBar, ticks % ticksPerBar };
}

void AutomationCurveAddInDrawingOrder (benchmark::State& state)
{
    const auto count = static_cast<int> (state.range (0));

    for (auto _ : state)
    {
        // The curve starts empty in every iteration, so the time covers building it up from
        // nothing and destroying it again.
        nox::Curve curve { juce::ValueTree (nox::Curve::CURVE) };

        for (int i = 0; i < count; ++i)
        {
            const auto [bar, pos] = placeOfIndex (i);
            curve.addOrUpdateNode (bar, pos, i % 128, nox::Node::Type::ramp);
        }

        benchmark::DoNotOptimize (curve.getNumNodes());
    }

    state.SetComplexityN (count);
}

void AutomationCurveAddInRandomOrder (benchmark::State& state)
{
    const auto count = static_cast<int> (state.range (0));
    std::vector<int> order (static_cast<size_t> (count));
    std::iota (order.begin(), order.end(), 0);
    // Shuffled once, outside the timed loop and with a fixed seed, so every iteration inserts in
    // the same order.
    std::shuffle (order.begin(), order.end(), std::mt19937 (42));

    for (auto _ : state)
    {
        nox::Curve curve { juce::ValueTree (nox::Curve::CURVE) };

        for (const auto i : order)
        {
            const auto [bar, pos] = placeOfIndex (i);
            curve.addOrUpdateNode (bar, pos, i % 128, nox::Node::Type::jump);
        }

        benchmark::DoNotOptimize (curve.getNumNodes());
    }

    state.SetComplexityN (count);
}

// One search per paint of a lane: the nodes in a window of two bars somewhere in the curve.
void AutomationCurveBoundedSearch (benchmark::State& state)
{
    const auto count = static_cast<int> (state.range (0));
    nox::Curve curve { juce::ValueTree (nox::Curve::CURVE) };

    for (int i = 0; i < count; ++i)
    {
        const auto [bar, pos] = placeOfIndex (i);
        curve.addNode (bar, pos, i % 128, nox::Node::Type::ramp);
    }

    const auto lastBar = placeOfIndex (count - 1).first;
    std::mt19937 random (7);
    // Stopping two bars early keeps the window's end within the curve: 1,250 nodes end in bar 40,
    // so windows start in bars 1 to 38. The jmax keeps the range valid for a very short curve, as
    // the distribution needs its lower bound not to exceed its upper one.
    std::uniform_int_distribution<int> barOf (1, juce::jmax (1, lastBar - 2));

    for (auto _ : state)
    {
        const auto bar = barOf (random);
        const auto nodes = curve.findNodesIncl ({ bar, 0 }, { bar + 2, 0 });
        // This search starts at bar 1, so its range grows with the window's position while the one
        // above always spans two bars.
        const auto before = curve.getLastNodeIncl ({ 1, 0 }, { bar, 0 });
        benchmark::DoNotOptimize (nodes.size());
        benchmark::DoNotOptimize (before.has_value());
    }

    state.SetComplexityN (count);
}

void TempoCurveAddInDrawingOrder (benchmark::State& state)
{
    const auto count = static_cast<int> (state.range (0));

    for (auto _ : state)
    {
        nox::Curve2 curve { juce::ValueTree (nox::Curve2::CURVE) };

        for (int i = 0; i < count; ++i)
        {
            const auto [bar, pos] = placeOfIndex (i);
            // A ValueTree is a shared handle, so each point needs a tree of its own; setting
            // properties on one reused tree would change the same data again. Building the tree
            // counts towards the measured time.
            nox::CurvePoint point { juce::ValueTree (nox::CurvePoint::CURVEPOINT) };
            point.tree.setProperty (nox::CurvePoint::type, "N", nullptr);
            point.tree.setProperty (nox::CurvePoint::barId, bar, nullptr);
            point.tree.setProperty (nox::CurvePoint::pos, pos, nullptr);
            point.tree.setProperty (nox::CurvePoint::val, 60.0 + i % 100, nullptr);
            curve.addOrUpdatePoint (point);
        }

        benchmark::DoNotOptimize (curve.getOrCreateCoreSt().getNumChildren());
    }

    state.SetComplexityN (count);
}

void TempoCurveValueLookup (benchmark::State& state)
{
    const auto count = static_cast<int> (state.range (0));
    nox::Curve2 curve { juce::ValueTree (nox::Curve2::CURVE) };

    for (int i = 0; i < count; ++i)
    {
        const auto [bar, pos] = placeOfIndex (i);
        nox::CurvePoint point { juce::ValueTree (nox::CurvePoint::CURVEPOINT) };
        point.tree.setProperty (nox::CurvePoint::type, "N", nullptr);
        point.tree.setProperty (nox::CurvePoint::barId, bar, nullptr);
        point.tree.setProperty (nox::CurvePoint::pos, pos, nullptr);
        point.tree.setProperty (nox::CurvePoint::val, 100.0, nullptr);
        curve.addOrUpdatePoint (point);
    }

    const auto lastBar = placeOfIndex (count - 1).first;
    std::mt19937 random (11);
    // Unlike the windowed search, a lookup may fall in the last bar. Position 500 lies between the
    // grid's 480 and 512, so no lookup hits a point exactly; with 1,250 points the last is at bar
    // 40, position 32, and a lookup in that bar lies beyond it.
    std::uniform_int_distribution<int> barOf (1, lastBar);

    for (auto _ : state)
        benchmark::DoNotOptimize (curve.getValueAtPoser ({ barOf (random), 500 }));

    state.SetComplexityN (count);
}
} // namespace

// Range adds the powers of the multiplier between its two ends, so the counts are 1250, 2048,
// 4096, 8192 and 10000, not doublings of 1250.
BENCHMARK (AutomationCurveAddInDrawingOrder)->RangeMultiplier (2)->Range (1250, 10000)->Complexity (benchmark::oNLogN)->Unit (benchmark::kMillisecond);
// Without an argument, Complexity picks the best-fitting order itself; the other benchmarks here
// fit a given one.
BENCHMARK (AutomationCurveAddInRandomOrder)->RangeMultiplier (2)->Range (1250, 10000)->Complexity()->Unit (benchmark::kMillisecond);
BENCHMARK (AutomationCurveBoundedSearch)->RangeMultiplier (2)->Range (1250, 10000)->Complexity (benchmark::oLogN)->Unit (benchmark::kMicrosecond);
BENCHMARK (TempoCurveAddInDrawingOrder)->RangeMultiplier (2)->Range (1250, 10000)->Complexity (benchmark::oNLogN)->Unit (benchmark::kMillisecond);
BENCHMARK (TempoCurveValueLookup)->RangeMultiplier (2)->Range (1250, 10000)->Complexity (benchmark::oLogN)->Unit (benchmark::kMicrosecond);
