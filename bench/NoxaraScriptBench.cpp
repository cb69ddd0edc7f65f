// The main tool's script in the stand-in host. "retrieveScore" on generated scores of
// 4 x 50 and 16 x 200 (staves x bars): the time of one fetch (interpreter, score objects
// and the conversion of the reply) and the statements the interpreter ran per note. When the
// script is linear in the score the statements per note stay about the same at both sizes;
// the interpreter's statement limit divided by them is the largest score one fetch can take.
// "editCurve" (a NotePerformer bend ramp of 1,023 steps; controller ramps over 4 and 16 bars)
// and "editTempoCurve" (ramps over 8 and 32 bars): statements per text the call writes, which
// stay about the same at both lengths when no text makes the script walk the bars again.
#include "standin/plugin-language/ScriptHostSettings.h"
#include "support/NoxaraStandin.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <map>

namespace
{
namespace noxara_script_bench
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

// One staff (NotePerformer or not) of empty 4/4 bars at 120, all selected.
juce::String emptyScore (int bars, bool notePerformer)
{
    juce::StringArray barList;
    for (int b = 1; b <= bars; ++b)
        barList.add (b == 1 ? R"({"meter": "4/4"})" : "{}");
    return R"({"tempo": 120, "bars": [)" + barList.joinIntoString (", ") + R"(], "staves": [{"fullName": "Horn")"
           + (notePerformer ? R"(, "soundSet": "NotePerformer")" : "") + R"(}], "selection": {"passage": {"firstBar": 1, "lastBar": )"
           + juce::String (bars) + R"(, "topStaff": 1, "bottomStaff": 1}}})";
}

// Runs one edit method again and again on the same range (each run cleans what the one before
// wrote) and reports the statements per text in the staff (0: the system staff) after it.
void runEdit (benchmark::State& state, int bars, bool notePerformer, const juce::String& method, const juce::var& arg, int staff)
{
    useTemporaryHome();
    NoxaraStandin standin;
    auto& score = standin.open (emptyScore (bars, notePerformer));
    if (! standin.call ("retrieveScore", NoxaraStandin::data ("")).isObject())
    {
        state.SkipWithError ("no working score");
        return;
    }
    std::int64_t steps = 0;
    for (auto _ : state)
    {
        const auto outcome = standin.invoke (method, arg);
        if (! outcome.succeeded())
        {
            state.SkipWithError (outcome.error.toString().toRawUTF8());
            break;
        }
        steps = outcome.steps;
    }
    int texts = 0;
    for (int b = 1; b <= bars; ++b)
        texts += NoxaraStandin::texts (score, staff, b).size();
    state.counters["texts"] = texts;
    state.counters["statements"] = (double) steps;
    state.counters["statementsPerText"] = (double) steps / std::max (1, texts);
}

void editCurveNotePerformerBend (benchmark::State& state)
{
    // 0 to 1023 over one bar of 1,024 ticks: 1,023 steps.
    runEdit (state, 2, true, "editCurve", NoxaraStandin::data ("B;1;;1,0,0,0;2,0,1023,1;;1:0,0,0#2:0,1023,1"), 1);
}

void editCurveControllerRamp (benchmark::State& state)
{
    const auto bars = (int) state.range (0);
    const auto end = juce::String (bars + 1);
    runEdit (state, bars + 1, false, "editCurve",
             NoxaraStandin::data ("11;1;;1,0,0,0;" + end + ",0,127,1;;1:0,0,0#" + end + ":0,127,1"), 1);
}

void editTempoCurveRamp (benchmark::State& state)
{
    // From 40 up by 6 a bar: the steps grow with the bars.
    const auto bars = (int) state.range (0);
    const auto arg = juce::JSON::parse (R"({"playLinePoser": {"barId": 1, "pos": 0}, "markMutings": null, "edit": {
        "coreFrom": {"barId": )" + juce::String (bars + 1) + R"(, "pos": 0}, "coreTo": {"barId": )" + juce::String (bars + 1) + R"(, "pos": 0},
        "anchorBefore": {"barId": 1, "pos": 0, "val": 40}, "anchorAfter": null,
        "bars": [{"barId": )" + juce::String (bars + 1) + R"(, "nodes": [{"pos": 0, "val": )" + juce::String (40 + 6 * bars) + R"(, "reachShape": "R"}]}]}})");
    runEdit (state, bars + 1, false, "editTempoCurve", arg, 0);
}

BENCHMARK (editCurveNotePerformerBend)->Unit (benchmark::kMillisecond)->Iterations (3);
BENCHMARK (editCurveControllerRamp)->Arg (4)->Arg (16)->Unit (benchmark::kMillisecond)->Iterations (3);
BENCHMARK (editTempoCurveRamp)->Arg (8)->Arg (32)->Unit (benchmark::kMillisecond)->Iterations (3);
BENCHMARK (retrieveScore)->Args ({ 4, 50 })->Args ({ 16, 200 })->Unit (benchmark::kMillisecond)->Iterations (3);
} // namespace noxara_script_bench
} // namespace
