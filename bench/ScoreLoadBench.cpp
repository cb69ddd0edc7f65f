// Loading the score data that the host sends on every opening, undo and redo, for generated
// scores of 15 x 150, 60 x 150 and 60 x 600 (staves x bars; the last about 200,000 notes and
// tens of MB of JSON). Each size reports the JSON parse alone beside the whole load (text to
// model, parse included), in full and in refresh mode, and the decode of an already parsed reply.
// The load should cost at most about 1.5 times the parse, and 600 bars about 4 times 150 bars.
#include "products/nox/codecs/ScoreLoader.h"
#include "support/FakeNoxara.h"
#include "support/ScoreDataGenerator.h"

#include <benchmark/benchmark.h>

#include <map>
#include <utility>

namespace
{
using quill::test::ScoreDataGenerator;

const ScoreDataGenerator::Result& generated (const benchmark::State& state)
{
    static std::map<std::pair<int, int>, ScoreDataGenerator::Result> cache;
    const auto key = std::make_pair (static_cast<int> (state.range (0)), static_cast<int> (state.range (1)));

    if (const auto found = cache.find (key); found != cache.end())
        return found->second;

    ScoreDataGenerator::Params params;
    params.staves = key.first;
    params.bars = key.second;
    return cache.emplace (key, ScoreDataGenerator::generate (params)).first->second;
}

void report (benchmark::State& state, const ScoreDataGenerator::Result& score)
{
    const auto bytes = static_cast<int64_t> (score.json.getNumBytesAsUTF8());
    state.SetBytesProcessed (static_cast<int64_t> (state.iterations()) * bytes);
    state.counters["MB"] = static_cast<double> (bytes) / 1.0e6;
    state.counters["notes"] = score.counts.writtenNotes + score.counts.phantomNotes;
}

void ScoreJsonParse (benchmark::State& state)
{
    const auto& score = generated (state);

    for (auto _ : state)
    {
        auto reply = juce::JSON::parse (score.json);
        benchmark::DoNotOptimize (reply);
    }

    report (state, score);
}

// The score persists between loads, as in the tool: each load clears what the one before built.
void load (benchmark::State& state, nox::score::io::DecodeMode mode, bool listened)
{
    const auto& generatedScore = generated (state);
    nox::Score score { juce::ValueTree (nox::Score::SCORE) };
    quill::test::FakeNoxara noxara;

    // An editor that watches the whole score, as the key editor's views will.
    struct Watcher : juce::ValueTree::Listener
    {
        void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override { ++changes; }
        void valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&) override { ++changes; }
        int64_t changes = 0;
    } watcher;

    if (listened)
        score.tree.addListener (&watcher);

    nox::score::io::ScoreLoader (score, noxara.getTransport()).load (juce::JSON::parse (generatedScore.json), nox::score::io::DecodeMode::full);

    for (auto _ : state)
    {
        const auto loaded = nox::score::io::ScoreLoader (score, noxara.getTransport()).load (juce::JSON::parse (generatedScore.json), mode);
        benchmark::DoNotOptimize (loaded);
    }

    score.tree.removeListener (&watcher);
    report (state, generatedScore);
}

void ScoreFullLoad (benchmark::State& state) { load (state, nox::score::io::DecodeMode::full, false); }
void ScoreRefreshLoad (benchmark::State& state) { load (state, nox::score::io::DecodeMode::refresh, false); }
void ScoreFullLoadWatched (benchmark::State& state) { load (state, nox::score::io::DecodeMode::full, true); }

// The decode alone: the reply is parsed once, outside the timing.
void ScoreDecodeOnly (benchmark::State& state)
{
    const auto& generatedScore = generated (state);
    const auto reply = juce::JSON::parse (generatedScore.json);
    nox::Score score { juce::ValueTree (nox::Score::SCORE) };
    quill::test::FakeNoxara noxara;

    for (auto _ : state)
    {
        const auto loaded = nox::score::io::ScoreLoader (score, noxara.getTransport()).load (reply, nox::score::io::DecodeMode::full);
        benchmark::DoNotOptimize (loaded);
    }

    report (state, generatedScore);
}

void sizes (benchmark::internal::Benchmark* b)
{
    b->ArgNames ({ "staves", "bars" })->Args ({ 15, 150 })->Args ({ 60, 150 })->Args ({ 60, 600 });
    b->Unit (benchmark::kMillisecond)->MinTime (2.0);
}
} // namespace

BENCHMARK (ScoreJsonParse)->Apply (sizes);
BENCHMARK (ScoreFullLoad)->Apply (sizes);
BENCHMARK (ScoreRefreshLoad)->Apply (sizes);
BENCHMARK (ScoreDecodeOnly)->Apply (sizes);
BENCHMARK (ScoreFullLoadWatched)->Apply (sizes);
