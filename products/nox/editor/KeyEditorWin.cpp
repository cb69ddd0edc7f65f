#include "products/nox/editor/KeyEditorWin.h"

namespace nox
{
KeyEditorWin::KeyEditorWin (INoxara& n, KeyEditorContext context)
    : juce::DocumentWindow ("NOX", juce::Colour (0x00000000), juce::DocumentWindow::allButtons, true),
      noxara (n),
      hub (noxara, *this, std::move (context))
{
    setTitleBarHeight (0);
    setOpaque (false);
    setDropShadowEnabled (false);
    setAlwaysOnTop (true);
    setContentNonOwned (&hub, false);
    setWantsKeyboardFocus (true);
    hub.onClose = [this] { sendMessage (legacy::AppMsg { legacy::AppMsg::closeKeyEditor }); };
    // The base class made the desktop window before these flags and the transparency applied.
    recreateDesktopWindow();
}

KeyEditorWin::~KeyEditorWin()
{
    clearContentComponent();
}

int KeyEditorWin::getDesktopWindowStyleFlags() const
{
    return juce::DocumentWindow::getDesktopWindowStyleFlags() & ~juce::ComponentPeer::windowAppearsOnTaskbar;
}
} // namespace nox
