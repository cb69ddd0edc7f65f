#pragma once

#include "products/crv/TransferMode.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace crv
{
// The small chip of a library slot: the slot's clip as a preview, a black box while empty.
class LibraryChipContainer : public juce::Component
{
public:
    LibraryChipContainer() = default;

    void setContent (const juce::var& clip, TransferMode mode);
    void clearContent();
    void rebuildPreview();

    const juce::var& getContent() const { return clip; }
    TransferMode getMode() const { return mode; }
    bool hasPreview() const { return previewValid; }

    void paint (juce::Graphics& g) override;
    void resized() override { rebuildPreview(); }

private:
    juce::Colour getFill() const;

    juce::var clip;
    TransferMode mode = TransferMode::Export;
    juce::Image preview;
    bool previewValid = false;
};
} // namespace crv
