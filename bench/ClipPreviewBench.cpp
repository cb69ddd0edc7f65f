// The clip window's work per clip: drawing a clip's preview at the chip's and at a library
// slot's size, and reloading a watched MIDI file (reading it, writing the clip into the state,
// drawing the preview). Measured at several note counts, so the fitted complexity shows
// whether each grows linearly with the notes.

#include "products/crv/CrvMidiClipPreviewRenderer.h"
#include "products/crv/MidiFileImport.h"
#include "products/crv/SnapSettings.h"
#include "products/crv/State.h"

#include <benchmark/benchmark.h>
#include <juce_audio_basics/juce_audio_basics.h>

namespace
{
namespace clip_preview_bench
{
// An import clip of four staves sharing the notes, eighth notes climbing and falling.
juce::var makeImportClip (int notes)
{
    juce::Array<juce::var> staffList;
    constexpr int staves = 4;
    for (int s = 0; s < staves; ++s)
    {
        juce::Array<juce::var> noteList;
        for (int i = s; i < notes; i += staves)
        {
            auto* note = new juce::DynamicObject();
            note->setProperty ("relativeTicks", i * 128);
            note->setProperty ("pitch", 36 + (i * 7) % 60);
            note->setProperty ("duration", 128);
            noteList.add (juce::var (note));
        }
        auto* staff = new juce::DynamicObject();
        staff->setProperty ("relativeStaffIndex", s);
        staff->setProperty ("noteList", noteList);
        staffList.add (juce::var (staff));
    }
    auto* clip = new juce::DynamicObject();
    clip->setProperty ("staffList", staffList);
    return juce::var (clip);
}

void renderAt (benchmark::State& st, int w, int h)
{
    const auto clip = makeImportClip ((int) st.range (0));
    juce::Image image (juce::Image::ARGB, w, h, true);
    for (auto _ : st)
    {
        crv::CrvMidiClipPreviewRenderer::renderToImage (clip, image, juce::Colours::white);
        benchmark::DoNotOptimize (image.getPixelAt (0, 0));
    }
    st.SetComplexityN (st.range (0));
}

void BM_PreviewAtChipSize (benchmark::State& st)
{
    renderAt (st, 92, 32);
}

void BM_PreviewAtSlotSize (benchmark::State& st)
{
    renderAt (st, 45, 25);
}

// A one-track file of the given number of eighth notes at 960 ticks to the quarter note.
juce::File writeMidiFile (int notes)
{
    juce::MidiMessageSequence track;
    for (int i = 0; i < notes; ++i)
    {
        const auto pitch = 36 + (i * 7) % 60;
        track.addEvent (juce::MidiMessage::noteOn (1, pitch, (juce::uint8) 90), i * 480.0);
        track.addEvent (juce::MidiMessage::noteOff (1, pitch), i * 480.0 + 470.0);
    }
    track.updateMatchedPairs();
    juce::MidiFile midi;
    midi.setTicksPerQuarterNote (960);
    midi.addTrack (track);
    const auto file = juce::File::createTempFile ("clip-bench.mid");
    juce::FileOutputStream out (file);
    midi.writeTo (out);
    return file;
}

void BM_ReloadWatchedFile (benchmark::State& st)
{
    const auto file = writeMidiFile ((int) st.range (0));
    crv::State state;
    const auto snap = crv::SnapSettings::fromString ("Sixteenth");
    juce::Image image (juce::Image::ARGB, 92, 32, true);
    for (auto _ : st)
    {
        juce::var payload;
        if (crv::parseMidiFileToScorePayload (file, payload, snap).failed())
        {
            st.SkipWithError ("the file did not read");
            break;
        }
        state.setImportChipContentVar (payload);
        crv::CrvMidiClipPreviewRenderer::renderToImage (state.getImportChipContentVar(), image, juce::Colours::white);
    }
    st.SetComplexityN (st.range (0));
    file.deleteFile();
}

BENCHMARK (BM_PreviewAtChipSize)->RangeMultiplier (10)->Range (1000, 100000)->Unit (benchmark::kMillisecond)->Complexity();
BENCHMARK (BM_PreviewAtSlotSize)->RangeMultiplier (10)->Range (1000, 100000)->Unit (benchmark::kMillisecond)->Complexity();
BENCHMARK (BM_ReloadWatchedFile)->RangeMultiplier (10)->Range (1000, 100000)->Unit (benchmark::kMillisecond)->Complexity();
} // namespace clip_preview_bench
} // namespace
