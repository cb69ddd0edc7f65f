// A rendered stem is converted on the message thread while the window waits: the rate must
// be the same for a long stem as for a short one, and memory must not grow with its length
// (the samples stream through; no file is held whole).

#include "products/fnx/Fennimax.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace
{
// A 48 kHz stereo 24-bit AIFF of that many minutes, written once per length.
juce::File fnxBenchSource (int minutes)
{
    const auto file = juce::File::getSpecialLocation (juce::File::tempDirectory)
                          .getChildFile ("fnx-convert-bench-" + juce::String (minutes) + ".aiff");
    if (file.existsAsFile())
        return file;
    juce::AiffAudioFormat format;
    auto stream = std::make_unique<juce::FileOutputStream> (file);
    std::unique_ptr<juce::AudioFormatWriter> writer (format.createWriterFor (stream.get(), 48000.0, 2, 24, {}, 0));
    stream.release();
    juce::AudioBuffer<float> block (2, 48000);
    for (int second = 0; second < minutes * 60; ++second)
    {
        for (int i = 0; i < block.getNumSamples(); ++i)
        {
            const auto t = (double) (second * 48000 + i) / 48000.0;
            block.setSample (0, i, (float) (0.3 * std::sin (2.0 * juce::MathConstants<double>::pi * 440.0 * t)));
            block.setSample (1, i, (float) (0.3 * std::sin (2.0 * juce::MathConstants<double>::pi * 660.0 * t)));
        }
        writer->writeFromAudioSampleBuffer (block, 0, block.getNumSamples());
    }
    return file;
}

double fnxBenchPeakRssMb()
{
    rusage usage {};
    getrusage (RUSAGE_SELF, &usage);
    return (double) usage.ru_maxrss / 1024.0;
}

void BM_AiffStemToWav (benchmark::State& state)
{
    const auto minutes = (int) state.range (0);
    const auto source = fnxBenchSource (minutes);
    const auto work = source.getSiblingFile ("fnx-convert-bench-work.aiff");
    for (auto _ : state)
    {
        state.PauseTiming();
        source.copyFileTo (work);
        state.ResumeTiming();
        if (fnx::Fennimax::convertToFileFormat (work, "Wav") != fnx::Fennimax::Conversion::converted)
            state.SkipWithError ("conversion failed");
    }
    state.SetBytesProcessed ((int64_t) state.iterations() * source.getSize());
    state.counters["peakRssMB"] = fnxBenchPeakRssMb();
    work.withFileExtension (".wav").deleteFile();
    source.deleteFile();
}
BENCHMARK (BM_AiffStemToWav)->Arg (1)->Arg (10)->Unit (benchmark::kMillisecond)->Iterations (3);
} // namespace
