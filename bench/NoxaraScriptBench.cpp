// "retrieveScore" of the main tool's script in the stand-in host, on generated scores of
// 4 x 50 and 16 x 200 (staves x bars): the time of one fetch (interpreter, score objects
// and the conversion of the reply) and the statements the interpreter ran per note. When the
// script is linear in the score the statements per note stay about the same at both sizes;
// the interpreter's statement limit divided by them is the largest score one fetch can take.
#include "standin/plugin-language/ScriptHostSettings.h"
#include "support/NoxaraStandin.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>

namespace
{
using quill::test::NoxaraStandin;

// Every bar of every staff: a two-note chord, a single note, a rest and a note with live
// playback values, and a controller text in every other bar.
juce::String generatedScore (int staves, int bars, int& notes)
{
    notes = 0;
    juce::StringArray staffTexts;
    for (int s = 1; s <= staves; ++s)
    {
        juce::StringArray barTexts;
        for (int b = 1; b <= bars; ++b)
        {
            const auto p = 48 + (s * 7 + b) % 36;
            juce::String bar;
            bar << R"({"bar": )" << b << R"(, "noteRests": [{"pos": 0, "duration": 256, "notes": [{"pitch": )" << p << R"(}, {"pitch": )"
                << p + 4 << R"(}]}, {"pos": 256, "duration": 256, "notes": [{"pitch": )" << p + 7 << R"(}]}, {"pos": 512, "duration": 256},)"
                << R"( {"pos": 768, "duration": 256, "notes": [{"pitch": )" << p + 2 << R"(, "liveVelocity": 90}]}])";
            if (b % 2 == 0)
                bar << R"(, "texts": [{"pos": 0, "text": "~C11,)" << (b % 128) << R"("}])";
            barTexts.add (bar + "}");
            notes += 4;
        }
        staffTexts.add (R"({"fullName": "Staff )" + juce::String (s) + R"(", "bars": [)" + barTexts.joinIntoString (", ") + "]}");
    }
    juce::StringArray barList;
    for (int b = 1; b <= bars; ++b)
        barList.add (b == 1 ? R"({"meter": "4/4"})" : "{}");
    return R"({"fileName": "/Scores/Generated.sib", "bars": [)" + barList.joinIntoString (", ")
           + R"(], "systemStaff": {"texts": [{"bar": 1, "pos": 0, "text": "Allegro", "bpm": 132}]}, "staves": [)"
           + staffTexts.joinIntoString (", ") + R"(], "selection": {"passage": {"firstBar": 1, "lastBar": )" + juce::String (bars)
           + R"(, "topStaff": 1, "bottomStaff": )" + juce::String (staves) + "}}}";
}

// The scripts go into a kit root under a temporary home, never the user's.
void useTemporaryHome()
{
    static const bool done = [] {
        const auto home = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("quill-bench-home", {});
        home.createDirectory();
        ::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
        return true;
    }();
    (void) done;
}

void retrieveScore (benchmark::State& state)
{
    useTemporaryHome();
    int notes = 0;
    const auto description = generatedScore ((int) state.range (0), (int) state.range (1), notes);
    NoxaraStandin standin;
    standin.open (description);
    std::int64_t steps = 0;
    for (auto _ : state)
    {
        const auto outcome = standin.invoke ("retrieveScore", NoxaraStandin::data (""));
        if (! outcome.succeeded() || ! outcome.result["methodRes"].isObject())
        {
            state.SkipWithError (outcome.error.toString().toRawUTF8());
            break;
        }
        steps = outcome.steps;
        benchmark::DoNotOptimize (outcome.result);
    }
    state.counters["notes"] = notes;
    state.counters["statements"] = (double) steps;
    state.counters["statementsPerNote"] = (double) steps / notes;
    state.counters["notesWithinLimit"] = (double) standin::ScriptHostSettings().maxStepsPerRun * notes / (double) steps;
}
} // namespace

BENCHMARK (retrieveScore)->Args ({ 4, 50 })->Args ({ 16, 200 })->Unit (benchmark::kMillisecond)->Iterations (3);
