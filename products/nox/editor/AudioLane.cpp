/*
 * Shows an audio staff's file as a waveform and decodes it away from the message thread. A changed
 * source path cancels the running load, empties the buffer and launches a new worker. The worker
 * fills a buffer of its own and posts it back through the message queue, where the lane takes it
 * only if that load is still the current one.
 */
#include "products/nox/editor/AudioLane.h"

#include "products/nox/model/AudioStaffData.h"

namespace nox
{
std::atomic<int> AudioLane::loadsInFlight { 0 };

AudioLane::AudioLane (Staff s) : staff (std::move (s)), buffer (std::make_unique<AudioWaveformBuffer>())
{
    staff.tree.addListener (this);
    reloadFromTrack();
}

AudioLane::~AudioLane()
{
    staff.tree.removeListener (this);
    cancelLoad();
}

// Setting the flag only asks the worker to stop; it may run on until its next check. The worker
// shares ownership of the flag, so it can be let go here at once.
void AudioLane::cancelLoad()
{
    if (cancelCurrent != nullptr)
        cancelCurrent->store (true);
    cancelCurrent.reset();
    loading = false;
}

void AudioLane::reloadFromTrack()
{
    cancelLoad();
    filePath = {};
    fileLoaded = false;
    buffer->clear();

    if (const auto data = staff.findAudioStaffData())
    {
        filePath = AudioStaffData (*data).getSrcFile().trim();

        if (filePath.isNotEmpty())
        {
            loading = true;
            // The number tells an old result from a new one when both are on their way: if load 1
            // reports after load 2 began, loading is true again, but 1 is not 2.
            const auto number = ++loadNumber;
            auto cancelled = std::make_shared<std::atomic<bool>> (false);
            cancelCurrent = cancelled;
            const juce::File file (filePath);
            juce::Component::SafePointer<AudioLane> lane (this);

            // Counted before the launch, since the worker's callback could otherwise lower the
            // count first.
            ++loadsInFlight;
            const bool started = juce::Thread::launch ([file, cancelled, lane, number]
            {
                auto loaded = std::make_unique<AudioWaveformBuffer>();
                const bool ok = loaded->loadFromFile (file, cancelled.get());
                // The callback is stored in a std::function, which must be copyable, so the
                // move-only buffer travels inside a shared pointer.
                auto result = std::make_shared<std::unique_ptr<AudioWaveformBuffer>> (std::move (loaded));

                juce::MessageManager::callAsync ([lane, number, ok, result]
                {
                    if (auto* target = lane.getComponent(); target != nullptr && target->loadNumber == number && target->loading)
                        target->finishLoad (std::move (*result), ok);
                    // Lowered outside the check, so that a refused result or a destroyed lane
                    // still ends its load in the count.
                    --loadsInFlight;
                });
            });

            // No thread to be had: the file counts as unreadable.
            if (! started)
            {
                --loadsInFlight;
                cancelCurrent.reset();
                loading = false;
            }
        }
    }

    repaint();
}

void AudioLane::finishLoad (std::unique_ptr<AudioWaveformBuffer> loaded, bool ok)
{
    loading = false;
    cancelCurrent.reset();
    fileLoaded = ok;
    // After a failed load the buffer cleared by the reload stays, and paint shows the message
    // instead.
    if (ok)
        buffer = std::move (loaded);
    repaint();
}

void AudioLane::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds();
    g.fillAll (juce::Colour (laneColour));
    g.setColour (juce::Colour (outlineColour));
    g.drawRect (bounds, 1);

    const auto inner = bounds.reduced (1);

    if (fileLoaded)
        buffer->drawWaveform (g, inner, juce::Colour (waveformColour));
    else if (filePath.isNotEmpty() && ! loading)
        paintMissingFileMessage (g, inner);
}

void AudioLane::paintMissingFileMessage (juce::Graphics& g, juce::Rectangle<int> area)
{
    g.setColour (juce::Colour (messageColour));
    g.setFont (12.0f);
    g.drawFittedText ("File not found: " + filePath, area.reduced (8), juce::Justification::centredLeft, 3);
}

// A value tree's listener also hears its descendants, so the property's name alone decides,
// whichever tree below the staff holds it.
void AudioLane::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property)
{
    if (property == AudioStaffData::srcFile)
        reloadFromTrack();
}
} // namespace nox
