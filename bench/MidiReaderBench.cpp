// Reading dropped MIDI files into an import clip: dense files on 16 channels and on 16 tracks,
// a file of note-ons that are never released, and a file that changes meter in every bar.
// Each is measured at several sizes, so the fitted complexity shows whether it grows linearly.
// A clip of 100k notes is a few hundred thousand small allocations; glibc hands the freed heap
// back to the system after every iteration, and on a busy or virtual machine the page faults that
// follow dominate and scatter the figures. To time the reader itself, keep the heap:
//   GLIBC_TUNABLES=glibc.malloc.trim_threshold=4000000000:glibc.malloc.top_pad=268435456 bench_MidiReaderBench

#include "products/crv/MidiFileImport.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <memory>

namespace
{
constexpr int ppq = 480;

// The generated files live in one folder for the run and go with it.
struct BenchFolder
{
    BenchFolder()
    {
        folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("quill-midi-bench", "", false);
        folder.createDirectory();
    }
    ~BenchFolder() { folder.deleteRecursively(); }

    juce::File folder;
};

const juce::File& benchFolder()
{
    static BenchFolder bench;
    return bench.folder;
}

juce::File writeMidiFile (const juce::String& name, const juce::OwnedArray<juce::MidiMessageSequence>& tracks, int fileType)
{
    juce::MidiFile midiFile;
    midiFile.setTicksPerQuarterNote (ppq);

    for (auto* track : tracks)
    {
        track->sort();
        midiFile.addTrack (*track);
    }

    const auto file = benchFolder().getChildFile (name);
    juce::FileOutputStream out (file);
    out.setPosition (0);
    out.truncate();
    midiFile.writeTo (out, fileType);
    return file;
}

// Note k plays on channel k % 16, sixteen notes to an eighth note, a quarter note long.
void addNote (juce::MidiMessageSequence& track, int k)
{
    const int channel = k % 16 + 1;
    const int pitch = 36 + (k * 7) % 48;
    const double start = (k / 16) * (ppq / 2.0);
    track.addEvent (juce::MidiMessage::noteOn (channel, pitch, (juce::uint8) 90), start);
    track.addEvent (juce::MidiMessage::noteOff (channel, pitch), start + ppq);
}

// Files are made once per size and kept for the rest of the run.
const juce::File& cachedFile (const juce::String& kind, int size, const std::function<juce::File()>& make)
{
    static std::map<juce::String, juce::File> files;
    const auto key = kind + juce::String (size);

    if (files.count (key) == 0)
        files[key] = make();

    return files[key];
}

void readFile (benchmark::State& state, const juce::File& file)
{
    const auto snap = crv::SnapSettings::fromString ("Sixteenth");

    for (auto _ : state)
    {
        juce::var payload;
        const auto result = crv::parseMidiFileToScorePayload (file, payload, snap);

        if (result.failed())
        {
            state.SkipWithError (result.getErrorMessage().toRawUTF8());
            break;
        }

        benchmark::DoNotOptimize (payload);
    }

    state.SetComplexityN (state.range (0));
    state.counters["fileBytes"] = (double) file.getSize();
}

void BM_Type0SixteenChannels (benchmark::State& state)
{
    const int notes = (int) state.range (0);
    const auto& file = cachedFile ("type0-", notes, [notes] {
        juce::OwnedArray<juce::MidiMessageSequence> tracks;
        auto* track = tracks.add (new juce::MidiMessageSequence());
        for (int k = 0; k < notes; ++k)
            addNote (*track, k);
        return writeMidiFile ("type0-" + juce::String (notes) + ".mid", tracks, 0);
    });

    readFile (state, file);
}

void BM_Type1SixteenTracks (benchmark::State& state)
{
    const int notes = (int) state.range (0);
    const auto& file = cachedFile ("type1-", notes, [notes] {
        juce::OwnedArray<juce::MidiMessageSequence> tracks;
        auto* conductor = tracks.add (new juce::MidiMessageSequence());
        conductor->addEvent (juce::MidiMessage::tempoMetaEvent (500000), 0);
        conductor->addEvent (juce::MidiMessage::timeSignatureMetaEvent (4, 4), 0);

        for (int t = 0; t < 16; ++t)
            tracks.add (new juce::MidiMessageSequence());

        for (int k = 0; k < notes; ++k)
            addNote (*tracks[k % 16 + 1], k);

        return writeMidiFile ("type1-" + juce::String (notes) + ".mid", tracks, 1);
    });

    readFile (state, file);
}

// Note-ons only, cycling over the keys of one channel: every note is ended by the next note-on of
// its key, and the last round hangs to the end of the track.
void BM_HangingNoteOns (benchmark::State& state)
{
    const int notes = (int) state.range (0);
    const auto& file = cachedFile ("hanging-", notes, [notes] {
        juce::OwnedArray<juce::MidiMessageSequence> tracks;
        auto* track = tracks.add (new juce::MidiMessageSequence());
        for (int k = 0; k < notes; ++k)
            track->addEvent (juce::MidiMessage::noteOn (1, k % 128, (juce::uint8) 90), k * (ppq / 4.0));
        return writeMidiFile ("hanging-" + juce::String (notes) + ".mid", tracks, 0);
    });

    readFile (state, file);
}

// A meter change in every bar, alternating 4/4 and 7/8, with one note per bar.
void BM_MeterInEveryBar (benchmark::State& state)
{
    const int bars = (int) state.range (0);
    const auto& file = cachedFile ("meters-", bars, [bars] {
        juce::OwnedArray<juce::MidiMessageSequence> tracks;
        auto* track = tracks.add (new juce::MidiMessageSequence());
        double start = 0;
        for (int b = 0; b < bars; ++b)
        {
            const bool common = b % 2 == 0;
            track->addEvent (common ? juce::MidiMessage::timeSignatureMetaEvent (4, 4)
                                    : juce::MidiMessage::timeSignatureMetaEvent (7, 8),
                             start);
            track->addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 90), start);
            track->addEvent (juce::MidiMessage::noteOff (1, 60), start + ppq);
            start += common ? 4 * ppq : 7 * ppq / 2.0;
        }
        return writeMidiFile ("meters-" + juce::String (bars) + ".mid", tracks, 0);
    });

    readFile (state, file);
}
} // namespace

BENCHMARK (BM_Type0SixteenChannels)->RangeMultiplier (2)->Range (12500, 100000)->Unit (benchmark::kMillisecond)->Complexity (benchmark::oN);
BENCHMARK (BM_Type1SixteenTracks)->RangeMultiplier (2)->Range (12500, 100000)->Unit (benchmark::kMillisecond)->Complexity (benchmark::oN);
BENCHMARK (BM_HangingNoteOns)->RangeMultiplier (2)->Range (6250, 50000)->Unit (benchmark::kMillisecond)->Complexity (benchmark::oN);
BENCHMARK (BM_MeterInEveryBar)->RangeMultiplier (2)->Range (12500, 100000)->Unit (benchmark::kMillisecond)->Complexity (benchmark::oN);
