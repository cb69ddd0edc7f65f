#pragma once

#include "engine/gadget/Gadget2.h"
#include "engine/gadget/GadgetButton.h"
#include "engine/gadget/GadgetLed.h"
#include "engine/gadget/GadgetMainButton.h"
#include "products/crv/ChipContainerWidget.h"
#include "products/crv/ClipLibraryDrawer.h"
#include "products/crv/ICrvWindow.h"
#include "products/crv/ImportFileWatcher.h"
#include "products/crv/OptionsDrawer.h"
#include "products/crv/State.h"

#include <memory>

namespace crv
{
// The MIDI clip tool's window over the tool's shared state tree. The head holds the chip
// area, the status lamp and "+" (the clip library, in the left drawer); the body the logo,
// the Export / Import switch, the main button, "Full Score" and "Options" (the right drawer).
// It follows the watched import file while it is open in Import mode.
class CrvGadget : public Gadget2, public ICrvWindow, public juce::ValueTree::Listener
{
public:
    explicit CrvGadget (State state);
    ~CrvGadget() override;

    void clearMidiClip() override;
    void setClipStatusLed (GadgetLed::Status status) override;
    void setExportClip (const juce::var& scorePayload) override;
    void setImportClip (const juce::var& importPayload) override;
    void notifyImportFileLoaded (const juce::File& file) override;
    void syncImportFileWatcher() override;

    Gadget2* getGadget() override { return this; }
    void setCloseCallback (std::function<void()> callback) override { onClose = std::move (callback); }

    void syncFromState();
    // The clip library's load: the slot's clip becomes the active clip in its stored mode.
    void applyLibraryChip (const juce::var& clip, TransferMode mode);
    void toggleOptionsDrawer();
    void toggleClipLibraryDrawer();

    void paintOverlays (juce::Graphics& g) override;
    void afterResized() override;
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& key) override;

    GadgetLed::Status getClipStatus() const { return led.getStatus(); }
    State getState() const { return state; }
    GadgetMainButton& getMainButton() { return mainButton; }
    GadgetLed& getLed() { return led; }
    GadgetButton& getImportButton() { return importButton; }
    GadgetButton& getExportButton() { return exportButton; }
    GadgetButton& getFullScoreButton() { return fullScoreButton; }
    GadgetButton& getOptionsButton() { return optionsButton; }
    GadgetButton& getLibraryButton() { return libraryButton; }
    ChipContainerWidget& getChipArea() { return chipArea; }
    ImportFileWatcher& getWatcher() { return watcher; }
    OptionsDrawer& getOptionsDrawer() { return *optionsDrawer; }
    ClipLibraryDrawer& getClipLibraryDrawer() { return *libraryDrawer; }
    // True while the main button shows the flat import face.
    bool hasFlatMainButton() const { return flatMainButton; }

    static constexpr int drawerClientWidth = 180;

private:
    void toggleDrawerWith (juce::Component& content, GadgetDrawer::Orientation side);
    void watchedFileChanged();

    State state;
    juce::ValueTree tree;
    GadgetMainButton mainButton;
    GadgetLed led;
    GadgetButton importButton, exportButton, fullScoreButton, optionsButton, libraryButton;
    ChipContainerWidget chipArea { state };
    ImportFileWatcher watcher;
    std::unique_ptr<OptionsDrawer> optionsDrawer;
    std::unique_ptr<ClipLibraryDrawer> libraryDrawer;
    std::unique_ptr<juce::Drawable> logo;
    bool flatMainButton = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CrvGadget)
};
} // namespace crv
