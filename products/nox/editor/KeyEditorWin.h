#pragma once

#include "engine/legacy/AppMsgSender.h"
#include "products/nox/editor/KeyEditorHub.h"

namespace nox
{
class INoxara;

// The key editor: a frameless, always-on-top floating window with no entry in the task bar.
// It never destroys itself: its close button sends the application message that closes the
// key editor (kind 0) to the listeners of its sender, and the main tool destroys it.
class KeyEditorWin : public juce::DocumentWindow, public legacy::AppMsgSender
{
public:
    KeyEditorWin (INoxara& noxara, KeyEditorContext context);
    ~KeyEditorWin() override;

    int getDesktopWindowStyleFlags() const override;
    // No frame: the hub fills the whole window.
    juce::BorderSize<int> getBorderThickness() override { return {}; }

    KeyEditorHub& getHub() { return hub; }
    KeyEditor& getKeyEditor() { return hub.getKeyEditor(); }

private:
    INoxara& noxara;
    KeyEditorHub hub;
};
} // namespace nox
