#include "standin/score/AudioRenderer.h"

#include <lame/lame.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>

namespace standin
{
bool AudioRenderer::parseSampleRate (const juce::String& text, int& sampleRate)
{
    if (text == "Default" || text == "44.1khz")
        sampleRate = 44100;
    else if (text == "48khz")
        sampleRate = 48000;
    else
        return false;
    return true;
}

bool AudioRenderer::parseBitDepth (const juce::String& text, int& bitDepth)
{
    if (text == "Default" || text == "24bit")
        bitDepth = 24;
    else if (text == "16bit")
        bitDepth = 16;
    else if (text == "32bit")
        bitDepth = 32;
    else
        return false;
    return true;
}

bool AudioRenderer::parseBitRate (const juce::String& text, int& kbps)
{
    if (text == "Default")
    {
        kbps = 320;
        return true;
    }
    if (! text.endsWith ("kbps"))
        return false;
    const auto number = text.dropLastCharacters (4);
    for (int rate : { 320, 256, 224, 192, 160, 128, 112, 96, 80 })
        if (number == juce::String (rate))
        {
            kbps = rate;
            return true;
        }
    return false;
}

std::vector<float> AudioRenderer::render (const ScoreModel& model, const std::vector<int>& staves, int sampleRate)
{
    const auto totalMillis = model.getTimeMillisAt (model.getTotalTicks());
    const auto frames = (size_t) std::ceil (totalMillis * sampleRate / 1000.0);
    std::vector<float> samples (frames * 2, 0.0f);
    auto& scoreModel = const_cast<ScoreModel&> (model);

    for (int number : staves)
        for (int barNumber = 1; barNumber <= model.getBarCount(); ++barNumber)
        {
            const auto* bar = scoreModel.findBar (number, barNumber);
            if (bar == nullptr)
                continue;
            for (const auto& object : bar->objects)
            {
                if (object->kind != ScoreModel::Kind::noteRest || object->deleted)
                    continue;
                const auto start = model.getTimeMillisAt (model.toGlobalTicks (barNumber, object->position));
                const auto end = model.getTimeMillisAt (model.toGlobalTicks (barNumber, object->position + object->duration));
                const auto first = std::min (frames, (size_t) (start * sampleRate / 1000.0));
                const auto last = std::min (frames, (size_t) (end * sampleRate / 1000.0));
                for (const auto& note : object->notes)
                {
                    const double frequency = 440.0 * std::pow (2.0, (note->pitch - 69) / 12.0);
                    for (size_t i = first; i < last; ++i)
                    {
                        const auto value = (float) (0.1 * std::sin (2.0 * juce::MathConstants<double>::pi * frequency
                                                                    * (double) (i - first) / sampleRate));
                        samples[2 * i] += value;
                        samples[2 * i + 1] += value;
                    }
                }
            }
        }
    for (auto& s : samples)
        s = std::clamp (s, -1.0f, 1.0f);
    return samples;
}

bool AudioRenderer::writePcm (const juce::File& file, const std::vector<float>& samples, int sampleRate, int bitDepth)
{
    SF_INFO info {};
    info.samplerate = sampleRate;
    info.channels = 2;
    info.format = (file.hasFileExtension (".wav") ? SF_FORMAT_WAV : SF_FORMAT_AIFF)
                  | (bitDepth == 16 ? SF_FORMAT_PCM_16 : bitDepth == 24 ? SF_FORMAT_PCM_24 : SF_FORMAT_FLOAT);
    auto* handle = sf_open (file.getFullPathName().toRawUTF8(), SFM_WRITE, &info);
    if (handle == nullptr)
        return false;
    const auto frames = (sf_count_t) (samples.size() / 2);
    const bool written = sf_writef_float (handle, samples.data(), frames) == frames;
    return sf_close (handle) == 0 && written;
}

bool AudioRenderer::writeMp3 (const juce::File& file, const std::vector<float>& samples, int sampleRate, int kbps)
{
    auto* lame = lame_init();
    if (lame == nullptr)
        return false;
    lame_set_in_samplerate (lame, sampleRate);
    lame_set_out_samplerate (lame, sampleRate);
    lame_set_num_channels (lame, 2);
    lame_set_brate (lame, kbps);
    lame_set_VBR (lame, vbr_off);
    bool ok = lame_init_params (lame) >= 0;

    juce::MemoryBlock encoded;
    const int frames = (int) (samples.size() / 2);
    const int chunk = 4096;
    std::vector<unsigned char> buffer ((size_t) (chunk * 5 / 4 + 7200));
    for (int done = 0; ok && done < frames; done += chunk)
    {
        const int count = std::min (chunk, frames - done);
        const int bytes = lame_encode_buffer_interleaved_ieee_float (lame, samples.data() + 2 * done, count, buffer.data(),
                                                                     (int) buffer.size());
        ok = bytes >= 0;
        if (ok)
            encoded.append (buffer.data(), (size_t) bytes);
    }
    if (ok)
    {
        const int bytes = lame_encode_flush (lame, buffer.data(), (int) buffer.size());
        ok = bytes >= 0;
        if (ok)
            encoded.append (buffer.data(), (size_t) bytes);
    }
    lame_close (lame);
    return ok && file.replaceWithData (encoded.getData(), encoded.getSize());
}
} // namespace standin
