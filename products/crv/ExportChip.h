#pragma once

#include "products/crv/IChipContainerWidget.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace crv
{
// The white chip of the export clip. Dragged 8 pixels or more, it has its container write the
// clip as a MIDI file and hands that file to the system's drag and drop, once per press.
class ExportChip : public juce::Component
{
public:
    explicit ExportChip (IChipContainerWidget& container);

    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent& e) override;

    static constexpr int dragThreshold = 8;

    // Starts the drag of the file entries (URIs) from the chip; the system's external drag
    // unless a test replaces it.
    std::function<void (const juce::StringArray& uris, juce::Component& source)> startExternalDrag;

private:
    IChipContainerWidget& container;
    bool dragStarted = false;
};
} // namespace crv
