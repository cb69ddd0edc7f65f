// The accidental tool's two sprites of a group, as the preview and "Apply" build them at every
// click, for groups of 2, 20 and 200 accidentals: the fitted complexity shows whether the time
// per accidental stays flat.

#include "products/izt/AccidentalGroupSvgBuilder.h"

#include <benchmark/benchmark.h>

namespace
{
void buildBothSprites (benchmark::State& st)
{
    izt::AccidentalGroup group;
    for (int i = 0; i < st.range (0); ++i)
        group.addAccidental (izt::Accidental ((izt::Accidental::Type) (i % 8)));
    izt::AccidentalGroupSvgBuilder builder;
    using Mode = izt::AccidentalGroupSvgBuilder::CenteringMode;
    for (auto _ : st)
    {
        benchmark::DoNotOptimize (builder.build (group, Mode::SpaceBased));
        benchmark::DoNotOptimize (builder.build (group, Mode::LineBased));
    }
    st.SetComplexityN (st.range (0));
}
} // namespace

BENCHMARK (buildBothSprites)->Arg (2)->Arg (20)->Arg (200)->Complexity (benchmark::oN)->Unit (benchmark::kMicrosecond);
