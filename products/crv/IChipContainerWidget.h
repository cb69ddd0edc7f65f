#pragma once

#include <juce_graphics/juce_graphics.h>

namespace crv
{
// What a clip chip asks of the area that holds it.
class IChipContainerWidget
{
public:
    virtual ~IChipContainerWidget() = default;

    // The export clip's written MIDI file; none until a drag wrote it.
    virtual juce::File getMidiFile() const = 0;
    // Writes the export clip as a MIDI file; true when the file is there to be dragged.
    virtual bool ensureExportMidiFile() = 0;
    virtual bool hasClipPreviewImage() const = 0;
    virtual juce::Image getClipPreviewImage() const = 0;
    virtual juce::var getScorePayloadForPreview() const = 0;
};
} // namespace crv
