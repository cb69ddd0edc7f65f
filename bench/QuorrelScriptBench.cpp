// "apply" of the harp tool's script in the stand-in host: a written-out glissando with
// playback from a note in the last bar but one to a note in the last bar, on one staff of
// `bars` bars with a note in every bar and a hairpin every fourth bar but no dynamic text, so
// the search for the dynamic level walks back through every bar. The time of one apply
// (on a fresh copy of the score) and the statements the interpreter ran; the statements
// should grow linearly with the bars.
#include "standin/host/StandinHost.h"
#include "standin/score/ScoreDescriptionLoader.h"
#include "support/ToolScriptHost.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace
{
namespace quorrel_bench
{
juce::String harpScore (int bars)
{
    juce::StringArray barList, staffBars;
    for (int b = 1; b <= bars; ++b)
    {
        barList.add (b == 1 ? R"({"meter": "4/4"})" : "{}");
        const auto pitch = b == bars - 1 ? 60 : b == bars ? 72 : 55 + b % 12;
        juce::String bar;
        bar << R"({"bar": )" << b << R"(, "noteRests": [{"pos": 0, "duration": 256, "notes": [{"pitch": )" << pitch << "}]}]";
        if (b % 4 == 0)
            bar << R"(, "lines": [{"pos": 256, "duration": 256}])";
        staffBars.add (bar + "}");
    }
    return R"({"bars": [)" + barList.joinIntoString (", ") + R"(], "staves": [{"bars": [)" + staffBars.joinIntoString (", ")
           + R"(]}], "selection": {"noteRests": [{"staff": 1, "bar": )" + juce::String (bars - 1)
           + R"(, "pos": 0}, {"staff": 1, "bar": )" + juce::String (bars) + R"(, "pos": 0}]}})";
}

juce::var applyArgument()
{
    auto* object = new juce::DynamicObject();
    juce::var arg (object);
    for (const auto& [name, value] : { std::pair<const char*, const char*> { "pedaling", "##--##-" }, { "spell", "1" },
                                       { "writeGlissWord", "1" }, { "beams", "Beams4" }, { "slur", "1" }, { "lineType", "Wavy" },
                                       { "writePlayback", "1" }, { "noSpellKeepNoteHead", "0" }, { "noSpellFirstNoteBeams", "0" } })
        object->setProperty (name, value);
    object->setProperty ("nonWrittenAddBeams", true);
    return arg;
}

void apply (benchmark::State& state)
{
    static const bool home = [] {
        const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("quill-bench-home", {});
        folder.createDirectory();
        ::setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
        return true;
    }();
    (void) home;

    const auto host = quill::test::loadToolScripts ({ "QWL" });

    standin::ScoreModel model;
    juce::String error;
    if (! standin::ScoreDescriptionLoader::loadText (harpScore ((int) state.range (0)), "harp", model, error))
    {
        state.SkipWithError (error.toRawUTF8());
        return;
    }
    const auto arg = applyArgument();
    std::int64_t steps = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        auto score = host->getDesk().open (model.copyContent());
        state.ResumeTiming();
        const auto outcome = host->call ("NOX_Quorrel", "apply", { arg });
        if (! outcome.succeeded())
        {
            state.SkipWithError (outcome.error.toString().toRawUTF8());
            break;
        }
        steps = outcome.steps;
        state.PauseTiming();
        host->getDesk().close (*score);
        state.ResumeTiming();
    }
    state.counters["statements"] = (double) steps;
}
} // namespace quorrel_bench
} // namespace

BENCHMARK (quorrel_bench::apply)->Arg (50)->Arg (500)->Unit (benchmark::kMillisecond);
