#pragma once

#include "products/crv/ExportChip.h"
#include "products/crv/IChipContainerWidget.h"
#include "products/crv/ImportChip.h"
#include "products/crv/State.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace crv
{
// The chip area in the head of the tool window: the active clip as a chip with its preview
// (the export chip to drag out, the import chip, or the drop caption while no import clip
// exists), and the target of MIDI files dragged onto the window.
class ChipContainerWidget : public juce::Component,
                            public IChipContainerWidget,
                            private juce::Timer,
                            public juce::FileDragAndDropTarget
{
public:
    explicit ChipContainerWidget (State state);
    ~ChipContainerWidget() override;

    void setExportClip (const juce::var& clip);
    void setImportClip (const juce::var& clip);
    void clearClip();
    // Takes the active clip of the state again, as after a change of mode.
    void syncFromState();

    static bool isMidiFile (const juce::File& file);
    // The export clip's own written file, dragged back onto the window in Export mode.
    bool isExportClipRedrop (const juce::File& file) const;

    juce::File getMidiFile() const override { return exportFile; }
    bool ensureExportMidiFile() override;
    bool hasClipPreviewImage() const override { return previewValid; }
    juce::Image getClipPreviewImage() const override { return preview; }
    juce::var getScorePayloadForPreview() const override { return clip; }

    bool isInterestedInFileDrag (const juce::StringArray& paths) override;
    void filesDropped (const juce::StringArray& paths, int x, int y) override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    ExportChip& getExportChip() { return exportChip; }
    ImportChip& getImportChip() { return importChip; }
    bool isAnimating() const { return isTimerRunning(); }
    float getAnimationProgress() const { return progress; }

    // Where dragged-out clips are written: this user's owner-only temporary folder.
    static juce::File getExportFileLocation();

    std::function<void (const juce::Array<juce::File>&)> onFilesDropped;

    static constexpr const char* exportFileName = "VEXA_Corrovan_clip.mid";
    static constexpr int defaultWidth = 120;
    static constexpr int defaultHeight = 60;

private:
    void timerCallback() override;
    bool isExportMode() const;
    juce::Component& getModeChip();
    void updateChipVisibility();
    void layoutVisibleChip();
    void rebuildClipPreview();
    void startChipAnimation();
    void takeClip (TransferMode mode, const juce::var& newClip);

    State state;
    ExportChip exportChip { *this };
    ImportChip importChip { *this };
    juce::File exportFile;
    juce::var clip;
    juce::Image preview;
    bool previewValid = false;
    float progress = 0.0f;
};
} // namespace crv
