#pragma once

#include "engine/Gadget2.h"
#include "products/crv/ICrvWindow.h"
#include "products/crv/State.h"

namespace crv
{
// The MIDI clip tool's window over the tool's shared state tree. For now a bare tool window
// in the tool's colours: the chip, the preview, the drop area and the watcher are not drawn
// yet, so the tool's calls keep the lamp's status, and clearing empties both clips.
class CrvGadget : public Gadget2, public ICrvWindow
{
public:
    explicit CrvGadget (State state);

    void clearMidiClip() override;
    void setClipStatusLed (GadgetLed::Status status) override;
    void setExportClip (const juce::var& scorePayload) override;
    void setImportClip (const juce::var& importPayload) override;
    void notifyImportFileLoaded (const juce::File& file) override;
    void syncImportFileWatcher() override;

    Gadget2* getGadget() override { return this; }
    void setCloseCallback (std::function<void()> callback) override { onClose = std::move (callback); }

    GadgetLed::Status getClipStatus() const { return clipStatus; }
    State getState() const { return state; }

private:
    State state;
    GadgetLed::Status clipStatus = GadgetLed::Status::darkGrey;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CrvGadget)
};
} // namespace crv
