#pragma once

#include "products/nox/editor/AudioWaveformBuffer.h"
#include "products/nox/model/Staff.h"

#include <atomic>
#include <memory>

namespace nox
{
// The lane of an audio staff: the waveform of the file its metadata names (`srcFile`), over
// the lane's whole width. The file is decoded on a background thread; the lane shows nothing
// but its plain face until the result arrives, then the waveform, or "File not found: " with
// the path when the file gave no samples. A newer path, or the lane's end, drops a result
// still on its way.
class AudioLane : public juce::Component, private juce::ValueTree::Listener
{
public:
    explicit AudioLane (Staff staff);
    ~AudioLane() override;

    void reloadFromTrack();

    void paint (juce::Graphics& g) override;
    void paintMissingFileMessage (juce::Graphics& g, juce::Rectangle<int> area);

    const juce::String& getFilePath() const { return filePath; }
    bool isFileLoaded() const { return fileLoaded; }
    bool isLoading() const { return loading; }
    const AudioWaveformBuffer& getBuffer() const { return *buffer; }

    // Background loads not yet ended, of all lanes (those of destroyed lanes included).
    static int getLoadsInFlight() { return loadsInFlight.load(); }

    static constexpr juce::uint32 laneColour = 0xffadd8e6, outlineColour = 0xff9bc4d4;
    static constexpr juce::uint32 waveformColour = 0xff1a1a1a, messageColour = 0xff8b0000;

private:
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void cancelLoad();
    void finishLoad (std::unique_ptr<AudioWaveformBuffer> loaded, bool ok);

    Staff staff;
    std::unique_ptr<AudioWaveformBuffer> buffer;
    juce::String filePath;
    bool fileLoaded = false;
    bool loading = false;
    // Numbers each load, so that only the newest one's result is taken.
    juce::uint64 loadNumber = 0;
    std::shared_ptr<std::atomic<bool>> cancelCurrent;

    static std::atomic<int> loadsInFlight;
};
} // namespace nox
