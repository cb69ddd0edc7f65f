/*
 * Holds one clip at a time and shows it on the chip that belongs to the transfer mode. A new clip
 * passes through visibility, layout and preview in that order, because each step depends on the
 * one before. The chips read the preview back through the container interface. Dragging out writes
 * the state's export clip to a file, whose path is remembered so that the same file coming back
 * can be told from a new one; other MIDI files go to the drop callback.
 */
#include "products/crv/ChipContainerWidget.h"

#include "engine/gfx/FontTable.h"
#include "engine/platform/PrivateTempFolder.h"
#include "products/crv/Constants.h"
#include "products/crv/CrvMidiClipPreviewRenderer.h"
#include "products/crv/JsonObject.h"
#include "products/crv/MidiFileExport.h"

namespace crv
{
ChipContainerWidget::ChipContainerWidget (State stateToUse) : state (std::move (stateToUse))
{
    // Both chips start hidden; updateChipVisibility shows at most one of them, and only while
    // there is a clip.
    addChildComponent (exportChip);
    addChildComponent (importChip);
    setSize (defaultWidth, defaultHeight);
}

ChipContainerWidget::~ChipContainerWidget()
{
    stopTimer();
}

bool ChipContainerWidget::isExportMode() const
{
    return state.getTransferMode() == TransferMode::Export;
}

juce::Component& ChipContainerWidget::getModeChip()
{
    return isExportMode() ? static_cast<juce::Component&> (exportChip) : importChip;
}

void ChipContainerWidget::takeClip (TransferMode mode, const juce::var& newClip)
{
    // The mode comes first, since it picks the chip that all the following steps work on.
    state.setTransferMode (mode);
    // A file written earlier belongs to the previous clip, so it no longer counts as a redrop.
    exportFile = juce::File();
    clip = newClip;
    updateChipVisibility();
    if (isJsonObject (clip))
        startChipAnimation();
    layoutVisibleChip();
    rebuildClipPreview();
    repaint();
}

void ChipContainerWidget::setExportClip (const juce::var& newClip)
{
    takeClip (TransferMode::Export, newClip);
}

void ChipContainerWidget::setImportClip (const juce::var& newClip)
{
    takeClip (TransferMode::Import, newClip);
}

void ChipContainerWidget::clearClip()
{
    // The timer stops before the transforms are reset, or a later tick would move a chip again.
    // The mode and the clips in the state are left as they are.
    stopTimer();
    progress = 0.0f;
    exportChip.setTransform ({});
    importChip.setTransform ({});
    exportFile = juce::File();
    clip = juce::var();
    preview = juce::Image();
    previewValid = false;
    updateChipVisibility();
    repaint();
}

void ChipContainerWidget::syncFromState()
{
    clip = state.getActiveChipContentVar();
    exportFile = juce::File();
    updateChipVisibility();
    layoutVisibleChip();
    if (getModeChip().isVisible())
        rebuildClipPreview();
    repaint();
}

void ChipContainerWidget::updateChipVisibility()
{
    const bool hasClip = isJsonObject (clip);
    exportChip.setVisible (isExportMode() && hasClip);
    importChip.setVisible (! isExportMode() && hasClip);
}

void ChipContainerWidget::layoutVisibleChip()
{
    auto& chip = getModeChip();
    // A hidden chip keeps its old bounds, so visibility has to be updated before this call. At the
    // default 120 x 60 the chip measures 92 x 32.
    if (chip.isVisible())
        chip.setBounds (14, 14, std::max (getWidth() - 28, 0), std::max (getHeight() - 28, 0));
}

void ChipContainerWidget::resized()
{
    layoutVisibleChip();
    if (isJsonObject (clip))
        rebuildClipPreview();
}

void ChipContainerWidget::rebuildClipPreview()
{
    // The old image goes first, so an early return leaves no preview of an earlier clip. The new
    // one has the chip's own size and must be rendered again after a resize.
    preview = juce::Image();
    previewValid = false;
    auto& chip = getModeChip();
    if (! isJsonObject (clip) || ! chip.isVisible())
        return;

    preview = juce::Image (juce::Image::ARGB, std::max (chip.getWidth(), 1), std::max (chip.getHeight(), 1), true);
    CrvMidiClipPreviewRenderer::renderToImage (clip, preview,
                                               isExportMode() ? Constants::kExportChipFill : Constants::kImportChipFill);
    previewValid = preview.isValid();
}

juce::File ChipContainerWidget::getExportFileLocation()
{
    return platform::getPrivateTempFolder();
}

bool ChipContainerWidget::ensureExportMidiFile()
{
    // The clip is read from the state and not from the shown one, so a new export clip must be in
    // the state before the drag begins.
    const auto exportClip = state.getExportChipContentVar();
    if (! isJsonObject (exportClip))
        return false;

    // Never the shared temporary folder itself: another local user could place a file (or a
    // link) under the known name first, or swap it before the receiver reads it.
    const auto folder = getExportFileLocation();
    if (folder == juce::File())
        return false;

    const auto file = folder.getChildFile (exportFileName);
    if (writeMidiFileFromScoreData (file, exportClip).failed())
        return false;
    // Set only after a successful write, since the redrop test compares dropped paths with it.
    exportFile = file;
    return exportFile.existsAsFile();
}

bool ChipContainerWidget::isMidiFile (const juce::File& file)
{
    const auto extension = file.getFileExtension().toLowerCase();
    return file.existsAsFile() && (extension == ".mid" || extension == ".midi");
}

bool ChipContainerWidget::isExportClipRedrop (const juce::File& file) const
{
    return isExportMode() && exportFile.existsAsFile() && exportFile.getFullPathName() == file.getFullPathName();
}

bool ChipContainerWidget::isInterestedInFileDrag (const juce::StringArray& paths)
{
    for (const auto& path : paths)
    {
        if (! juce::File::isAbsolutePath (path))
            continue;
        const juce::File file (path);
        // The first existing MIDI file decides for the whole drag; the paths after it are not
        // looked at.
        if (isMidiFile (file))
            return ! isExportClipRedrop (file);
    }
    return false;
}

void ChipContainerWidget::filesDropped (const juce::StringArray& paths, int, int)
{
    juce::Array<juce::File> files;
    for (const auto& path : paths)
    {
        if (! juce::File::isAbsolutePath (path))
            continue;
        const juce::File file (path);
        if (! isMidiFile (file))
            continue;
        // A drag-out that ends over the window changes nothing.
        if (isExportClipRedrop (file))
            return;
        files.add (file);
    }
    // All accepted files go over in one call, in the order they were dropped; a drop without MIDI
    // files makes no call.
    if (! files.isEmpty() && onFilesDropped)
        onFilesDropped (files);
}

void ChipContainerWidget::startChipAnimation()
{
    progress = 0.0f;
    getModeChip().setTransform ({});
    startTimerHz (60);
}

void ChipContainerWidget::timerCallback()
{
    auto& chip = getModeChip();
    // At 60 ticks a second and 0.05 a tick, the slide takes about a third of a second.
    progress += 0.05f;
    if (progress >= 1.0f)
    {
        stopTimer();
        progress = 1.0f;
        chip.setTransform ({});
        return;
    }
    const auto u = progress - 1.0f;
    // This curve overshoots before it settles: at progress 0.05 the chip stands about 15.6 pixels
    // right and down, at 0.5 about 1.8 pixels left and up, and at 1 in its place.
    const auto ease = 1.0f + 2.70158f * u * u * u + 1.70158f * u * u;
    const auto d = (1.0f - ease) * 20.0f;
    chip.setTransform (juce::AffineTransform::translation (d, d));
}

void ChipContainerWidget::paint (juce::Graphics& g)
{
    const auto area = getLocalBounds().toFloat();
    const bool exportMode = isExportMode();
    const juce::Rectangle<float> frame (area.getX() + 10.0f, area.getY() + 10.0f, std::max (area.getWidth() - 20.0f, 0.0f),
                                        std::max (area.getHeight() - 20.0f, 0.0f));
    g.setColour (exportMode ? Constants::kColorExportChipContainerFill : Constants::kChipContainerImportFill);
    g.fillRoundedRectangle (frame, 5.0f);
    g.setColour (juce::Colours::black.withAlpha (0.75f));
    g.fillRoundedRectangle ({ area.getX() + 14.0f, area.getY() + 14.0f, std::max (area.getWidth() - 28.0f, 0.0f),
                              std::max (area.getHeight() - 28.0f, 0.0f) },
                            3.0f);
    if (! exportMode)
    {
        // The caption is drawn in Import mode even with a clip; a visible import chip is a child
        // component and is painted over it.
        g.setColour (Constants::kChipContainerImportFill);
        g.setFont (gfx::getFont (gfx::fontStyle (26)));
        g.drawFittedText ("DROP MIDI\n HERE", frame.toNearestInt(), juce::Justification::centred, 2, 1.0f);
    }
}
} // namespace crv
