// Generating a walking-bass line over long selections.

#include "products/otq/OtqLine.h"
#include "products/otq/OtqFetchReply.h"

#include <benchmark/benchmark.h>

namespace
{
// A ii-V-I-vi cycle, two chords to every 4/4 bar.
otq::Score makeSelection (int numBars)
{
    // The three tables run in parallel, one entry per chord of the cycle, so a chord added to one
    // needs its entry in the others too.
    const std::vector<int> roots { 50, 55, 48, 57 };
    const std::vector<std::vector<int>> offsets { { 0, 3, 7, 10 }, { 0, 4, 7, 10 }, { 0, 4, 7, 11 }, { 0, 3, 7, 10 } };
    const std::vector<std::vector<juce::String>> suffixes { { "m", "7" }, { "7" }, { "maj7" }, { "m", "7" } };

    std::vector<otq::test::ChordSpec> chords;
    for (int bar = 1; bar <= numBars; ++bar)
    {
        for (int half = 0; half < 2; ++half)
        {
            // Bar 1 takes chords 0 and 1, bar 2 takes 2 and 3, and bar 3 starts over.
            const auto k = (size_t) (((bar - 1) * 2 + half) % 4);
            std::vector<int> pitches;
            // Offsets are semitones above the root, so the first chord becomes 50, 53, 57, 60.
            for (int o : offsets[k])
                pitches.push_back (roots[k] + o);
            chords.push_back ({ bar, half * 512, roots[k], pitches, suffixes[k], roots[k], 29 });
        }
    }

    return otq::test::loadScore (otq::test::makeFetchReply (otq::test::fourFourBars (numBars), chords));
}

void generateLine (benchmark::State& st)
{
    auto score = makeSelection ((int) st.range (0));
    otq::Staff staff { score.getStaffList().getChild (0) };

    otq::OtqState state;
    otq::OtqLine line { state };
    line.setPitchRange (28, 55);

    // The same line, score and staff serve every iteration; loading the score is not timed.
    for (auto _ : st)
        line.generate (score, staff);

    // Items are bars, each holding two chords, so 5,000 bars mean 10,000 chords.
    st.SetItemsProcessed (st.iterations() * st.range (0));
    st.SetLabel ("bars");
}

BENCHMARK (generateLine)->Arg (50)->Arg (500)->Arg (5000)->Unit (benchmark::kMillisecond);
} // namespace
