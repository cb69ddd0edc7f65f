#include "products/nox/editor/KeyEditorWin.h"

#include "products/nox/core/INoxara.h"
#include "products/nox/model/Transport.h"

namespace nox
{
KeyEditorWin::KeyEditorWin (INoxara& n, KeyEditorContext context)
    : juce::DocumentWindow ("NOX", juce::Colour (0x00000000), juce::DocumentWindow::allButtons, true),
      noxara (n),
      hub (noxara, *this, std::move (context))
{
    // The base class made the desktop window before this class's style flags existed: a
    // window made then has a task bar entry, and the calls below that remake it would ask for
    // other flags than the window's own.
    recreateDesktopWindow();
    setTitleBarHeight (0);
    setOpaque (false);
    setDropShadowEnabled (false);
    setAlwaysOnTop (true);
    setContentNonOwned (&hub, false);
    setWantsKeyboardFocus (true);
    // The main tool deletes the window on this message, after the click and this delivery
    // have finished with it.
    hub.getCloseButton().onClick = [this] { sendMessage (legacy::AppMsg { legacy::AppMsg::closeKeyEditor }); };
}

KeyEditorWin::~KeyEditorWin()
{
    clearContentComponent();
}

int KeyEditorWin::getDesktopWindowStyleFlags() const
{
    return juce::DocumentWindow::getDesktopWindowStyleFlags() & ~juce::ComponentPeer::windowAppearsOnTaskbar;
}

bool KeyEditorWin::keyPressed (const juce::KeyPress& key)
{
    const auto code = key.getKeyCode();

    if (code == juce::KeyPress::spaceKey)
        noxara.sendWsTransport (noxara.getTransport().isPlaying() ? actions::Transport::Cmd::Stop
                                                                  : actions::Transport::Cmd::Play);
    else if (code == juce::KeyPress::escapeKey)
        hub.getKeyEditor().unselectAllRollNotes();

    // What is held now, not what the key press recorded. On X11 a letter typed with Control
    // held arrives in lower case, so the letters compare without case.
    if (juce::ModifierKeys::currentModifiers.isCtrlDown())
    {
        if (code == 'Z' || code == 'z')
            noxara.sendUndo();
        else if (code == 'Y' || code == 'y')
            noxara.sendRedo();
    }
    return true;
}

void KeyEditorWin::mouseEnter (const juce::MouseEvent&)
{
    if (keptOnTop)
        setKeptOnTop (true);
    setWantsKeyboardFocus (true);
}

void KeyEditorWin::setKeptOnTop (bool shouldBeOnTop)
{
    keptOnTop = shouldBeOnTop;
    if (isAlwaysOnTop() == shouldBeOnTop)
        return;

    const auto wasFullScreen = isFullScreen();
    const auto state = getWindowStateAsString();
    setAlwaysOnTop (shouldBeOnTop);
    if (wasFullScreen && ! isFullScreen())
        restoreWindowStateFromString (state);
}
} // namespace nox
