// "preview" and "apply" of the guitar voicing tool's script in the stand-in host, for a chord
// of `pitches` pitches at the first note of a one-bar staff. A preview mark's staff step is
// found by trying every spelling of every octave, so the statements per pitch should stay
// the same however many pitches come; apply writes the notes without that search. The time
// of one call (on a fresh copy of the score) and the statements the interpreter ran.
#include "standin/host/StandinHost.h"
#include "standin/score/ScoreDescriptionLoader.h"
#include "support/ToolScriptHost.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace
{
namespace tessaly_bench
{
constexpr const char* oneNote = R"({"bars": [{"meter": "4/4"}], "staves": [{"bars": [{"bar": 1, "noteRests": [
    {"pos": 0, "duration": 256, "notes": [{"pitch": 60}]}]}]}], "selection": {"noteRests": [{"staff": 1, "bar": 1, "pos": 0}]}})";

juce::var voicingArgument (int pitches)
{
    juce::Array<juce::var> list;
    for (int i = 0; i < pitches; ++i)
        list.add (40 + (i * 7) % 48);
    auto* object = new juce::DynamicObject();
    juce::var arg (object);
    object->setProperty ("pitches", list);
    object->setProperty ("fingering", "{}");
    object->setProperty ("name", "");
    return arg;
}

void run (benchmark::State& state, const char* method)
{
    static const bool home = [] {
        const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("quill-bench-home", {});
        folder.createDirectory();
        ::setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
        return true;
    }();
    (void) home;

    const auto host = quill::test::loadToolScripts ({ "TZQ" });

    standin::ScoreModel model;
    juce::String error;
    if (! standin::ScoreDescriptionLoader::loadText (oneNote, "guitar", model, error))
    {
        state.SkipWithError (error.toRawUTF8());
        return;
    }
    const auto pitches = (int) state.range (0);
    const auto arg = voicingArgument (pitches);
    std::int64_t steps = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        auto score = host->getDesk().open (model.copyContent());
        state.ResumeTiming();
        const auto outcome = host->call ("NOX_Tessaly", method, { arg });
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
    state.counters["per pitch"] = (double) steps / pitches;
}

void preview (benchmark::State& state)
{
    run (state, "preview");
}

void apply (benchmark::State& state)
{
    run (state, "apply");
}
} // namespace tessaly_bench
} // namespace

BENCHMARK (tessaly_bench::preview)->Arg (1)->Arg (6)->Arg (48)->Unit (benchmark::kMillisecond);
BENCHMARK (tessaly_bench::apply)->Arg (1)->Arg (6)->Arg (48)->Unit (benchmark::kMillisecond);
