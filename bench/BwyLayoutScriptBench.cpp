// The page format tool's two conversions over long scores: reading a layout script into
// pages and systems, and writing the pages the host reports back as a script. Measured at
// 200 and 2,000 pages, so the fitted complexity shows whether the time per page stays flat.

#include "products/bwy/Bellwyn.h"
#include "products/bwy/BwyActionsApplyLayoutScript.h"

#include <benchmark/benchmark.h>

namespace
{
// Pages of 8 bars on 3 systems, 10 on 4 and 6 on 2 in turn.
juce::String layoutScript (int pages)
{
    juce::StringArray entries;
    int lastBar = 0;
    for (int i = 0; i < pages; ++i)
    {
        const int bars[] { 8, 10, 6 }, systems[] { 3, 4, 2 };
        lastBar += bars[i % 3];
        entries.add (juce::String (lastBar) + "a" + juce::String (systems[i % 3]));
    }
    return entries.joinIntoString (" - ");
}

void readLayoutScript (benchmark::State& st)
{
    const auto script = layoutScript ((int) st.range (0));
    for (auto _ : st)
        benchmark::DoNotOptimize (bwy::BwyActions::ApplyLayoutScript::layoutScriptToVar (script));
    st.SetComplexityN (st.range (0));
}

void writeLayoutScript (benchmark::State& st)
{
    bwy::BwyState state { juce::ValueTree (bwy::BwyState::type) };
    auto pages = state.getPageList();
    int firstBar = 1;
    for (int i = 0; i < st.range (0); ++i)
    {
        pages.addPage (i, firstBar, 8, 3);
        firstBar += 8;
    }
    for (auto _ : st)
        benchmark::DoNotOptimize (bwy::Bellwyn::buildLayoutScriptFromState (state));
    st.SetComplexityN (st.range (0));
}
} // namespace

BENCHMARK (readLayoutScript)->Arg (200)->Arg (2000)->Complexity (benchmark::oN)->Unit (benchmark::kMicrosecond);
BENCHMARK (writeLayoutScript)->Arg (200)->Arg (2000)->Complexity (benchmark::oN)->Unit (benchmark::kMicrosecond);
