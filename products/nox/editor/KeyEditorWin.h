#pragma once

#include "engine/legacy/AppMsgSender.h"
#include "products/nox/editor/KeyEditorHub.h"

namespace nox
{
class INoxara;

// The key editor: a frameless, always-on-top floating window with no entry in the task bar,
// transparent wherever its hub leaves a gap. It never destroys itself: its close button sends
// the application message that closes the key editor (kind 0) to the listeners of its sender,
// and the main tool destroys it. It takes the editor's keyboard shortcuts.
class KeyEditorWin : public juce::DocumentWindow, public juce::Button::Listener, public legacy::AppMsgSender
{
public:
    KeyEditorWin (INoxara& noxara, KeyEditorContext context);
    ~KeyEditorWin() override;

    int getDesktopWindowStyleFlags() const override;
    // No frame: the hub fills the whole window.
    juce::BorderSize<int> getBorderThickness() override { return {}; }

    // Every key is consumed: space plays or stops, Escape clears the note selection, Ctrl+Z
    // undoes and Ctrl+Y redoes in the score.
    bool keyPressed (const juce::KeyPress& key) override;
    // Coming back over the window after another window took the top puts it on top again,
    // unless the main tool has lowered it.
    void mouseEnter (const juce::MouseEvent& e) override;
    // The main tool lowers the window while its configuration window is open and raises it
    // afterwards. On some platforms a change of the always-on-top state makes a new desktop
    // window; the full-screen state and the bounds to come back to go over to it.
    void setKeptOnTop (bool shouldBeOnTop);
    void focusGained (FocusChangeType) override {}
    void focusLost (FocusChangeType) override {}
    void modifierKeysChanged (const juce::ModifierKeys&) override {}
    void buttonClicked (juce::Button*) override {}

    KeyEditorHub& getHub() { return hub; }
    KeyEditor& getKeyEditor() { return hub.getKeyEditor(); }

private:
    INoxara& noxara;
    KeyEditorHub hub;
    bool keptOnTop = true;
};
} // namespace nox
