#pragma once

#include "engine/gadget/GadgetLed.h"

#include <functional>

class Gadget2;

namespace crv
{
// What the MIDI clip tool asks of its window, and the window's requests back to the tool.
class ICrvWindow
{
public:
    virtual ~ICrvWindow() = default;

    // Both clips emptied from view, the chip cleared, the lamp dark, the file watcher stopped.
    virtual void clearMidiClip() = 0;
    virtual void setClipStatusLed (GadgetLed::Status status) = 0;
    // Stops the watcher, shows the export chip and lights the lamp.
    virtual void setExportClip (const juce::var& scorePayload) = 0;
    // Shows the import chip and lights the lamp.
    virtual void setImportClip (const juce::var& importPayload) = 0;
    // A file's import became the import clip: the watcher follows that file from now on.
    virtual void notifyImportFileLoaded (const juce::File& file) = 0;
    // The watcher follows the state's watched file, or nothing when there is none.
    virtual void syncImportFileWatcher() = 0;

    // The tool window itself, when this is one: shown on the desktop and the owner of alerts.
    virtual Gadget2* getGadget() = 0;
    // Called by the window's close button as the last thing it does.
    virtual void setCloseCallback (std::function<void()> callback) = 0;

    std::function<void()> onMainButtonClicked;
    std::function<void()> onFullScoreClicked;
    std::function<void (const juce::Array<juce::File>&)> onMidiFilesDropped;
    std::function<void()> onWatchedImportFileChanged;
};
} // namespace crv
