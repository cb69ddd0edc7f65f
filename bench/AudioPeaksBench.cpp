// The audio lane's peak cache: decoding a 10-minute stereo 48 kHz file into it (what the
// background load costs), and a 1600-px paint from it (what every repaint costs; it must not
// grow with the file's length).
#include "products/nox/editor/AudioWaveformBuffer.h"
#include "support/AudioFileWriter.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace
{
// Written once on first use, removed when the program ends.
struct TempWav
{
    ~TempWav() { file.deleteFile(); }
    juce::File file;
};

juce::File tenMinuteFile()
{
    static const TempWav wav { []
    {
        juce::WavAudioFormat format;
        return quill::test::writeAudioFile (juce::File::createTempFile (".wav"), format, 2, 48000LL * 600,
                                            [] (int channel, juce::int64 frame)
                                            {
                                                const auto t = static_cast<float> (frame) / 48000.0f;
                                                const auto value = 0.8f * std::sin (t * 440.0f * 6.2831853f)
                                                                   * (0.5f + 0.5f * std::sin (t * 0.1f));
                                                return channel == 0 ? value : -value * 0.5f;
                                            });
    }() };
    return wav.file;
}

void BM_LoadTenMinuteStereo (benchmark::State& state)
{
    const auto file = tenMinuteFile();
    for (auto _ : state)
    {
        nox::AudioWaveformBuffer buffer;
        benchmark::DoNotOptimize (buffer.loadFromFile (file));
        state.counters["peaks"] = static_cast<double> (buffer.getNumPeaks());
    }
    state.SetBytesProcessed (state.iterations() * file.getSize());
}
BENCHMARK (BM_LoadTenMinuteStereo)->Unit (benchmark::kMillisecond)->Iterations (3);

void BM_Paint1600FromTenMinutes (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juceRuntime;
    nox::AudioWaveformBuffer buffer;
    buffer.loadFromFile (tenMinuteFile());
    juce::Image canvas (juce::Image::ARGB, 1600, 120, true);
    juce::Graphics g (canvas);
    for (auto _ : state)
        buffer.drawWaveform (g, canvas.getBounds(), juce::Colours::black);
}
BENCHMARK (BM_Paint1600FromTenMinutes)->Unit (benchmark::kMillisecond);
} // namespace
