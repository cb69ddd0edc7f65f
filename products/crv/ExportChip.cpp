#include "products/crv/ExportChip.h"

#include "products/crv/ChipFace.h"
#include "products/crv/Constants.h"

namespace crv
{
ExportChip::ExportChip (IChipContainerWidget& c) : container (c)
{
    setMouseCursor (juce::MouseCursor::DraggingHandCursor);
    startExternalDrag = [] (const juce::StringArray& uris, juce::Component& source) {
        juce::DragAndDropContainer::performExternalDragDropOfFiles (uris, false, &source);
    };
}

void ExportChip::paint (juce::Graphics& g)
{
    const auto area = getLocalBounds().toFloat();
    g.setColour (juce::Colours::black.withAlpha (0.75f));
    g.fillRoundedRectangle (area.translated (2.0f, 2.0f), 2.0f);
    paintChipFace (g, area, Constants::kExportChipFill, Constants::kColorExportDraggerBorder, container);
}

void ExportChip::mouseDown (const juce::MouseEvent&)
{
    dragStarted = false;
}

void ExportChip::mouseUp (const juce::MouseEvent&)
{
    dragStarted = false;
}

void ExportChip::mouseDrag (const juce::MouseEvent& e)
{
    if (dragStarted || e.getDistanceFromDragStart() < dragThreshold)
        return;
    if (! container.ensureExportMidiFile())
        return;
    const auto file = container.getMidiFile();
    if (! file.existsAsFile())
        return;

    dragStarted = true;
    // The framework hands a "scheme://" entry over as it is; a bare path would go out as
    // "file://" and the raw path, which breaks receivers at a blank or a '%'.
    if (startExternalDrag)
        startExternalDrag (juce::StringArray (juce::URL (file).toString (false)), *this);
}
} // namespace crv
