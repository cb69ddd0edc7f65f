/*
 * Assembles the window's content and translates messages into calls on the body. Tab clicks and
 * velocity messages arrive through two listener bases and end as lane switches on the KeyEditor,
 * which keeps the lane state. Moving and resizing act on the window itself, through the drag bar
 * and the border, and resized() then places the children from a handful of fixed measures.
 */
#include "products/nox/editor/KeyEditorHub.h"

#include "engine/gfx/Shapes.h"
#include "products/nox/core/INoxara.h"
#include "products/nox/lanes/AuMod.h"

#include <initializer_list>

namespace nox
{
KeyEditorHub::KeyEditorHub (INoxara& n, juce::DocumentWindow& window, KeyEditorContext context)
    : maximizeButton (window),
      noxara (n),
      resizableBorder (&window, &constrainer),
      undoButton (n),
      redoButton (n)
{
    keyEditor = std::make_unique<KeyEditor> (std::move (context), noxara.getTransport(), noxara);

    // Later children lie in front: the border's edges over the body.
    addAndMakeVisible (miniBar);
    addAndMakeVisible (undoButton);
    addAndMakeVisible (redoButton);
    addAndMakeVisible (*keyEditor);
    addAndMakeVisible (resizableBorder);
    constrainer.setMinimumSize (200, 200);

    auToolbar.loadTabs (noxara);
    addAndMakeVisible (auToolbar);
    // The casts pick which of the hub's two listener bases is registered; the matching private
    // onMessage() overload then forwards to the public handler.
    auToolbar.addListener (static_cast<au::AuToolbarMsgListener*> (this));
    velTab.addListener (static_cast<KeyEditorHubMsgListener*> (this));
    addAndMakeVisible (velTab);

    configButton.setButtonText ("CFG");
    addAndMakeVisible (configButton);
    configButton.onClick = [this] { noxara.onAppMsg (legacy::AppMsg { legacy::AppMsg::openConfiguration }); };

    miniBar.setWindow (&window);
    addAndMakeVisible (closeButton);
    // Added after the automation tabs, whose bounds run across this button, so that it lies in
    // front and gets the click.
    addAndMakeVisible (maximizeButton);

    // A click on the chrome leaves the keyboard where it was: a button holding the focus
    // would take the next Return for a click (closing the editor, say).
    for (auto* button : std::initializer_list<juce::Button*> { &closeButton, &maximizeButton, &configButton })
    {
        button->setWantsKeyboardFocus (false);
        button->setMouseClickGrabsKeyboardFocus (false);
    }
}

KeyEditorHub::~KeyEditorHub() = default;

void KeyEditorHub::refreshPreferences()
{
    // The configuration is reloaded first, so that the tabs are rebuilt from the new one.
    noxara.getAuMod().loadPref();
    auToolbar.loadTabs (noxara);
}

void KeyEditorHub::onAuToolbarMsg (const au::AuToolbarMsg& message)
{
    if (message.type != au::AuToolbarMsg::tabClicked)
        return;

    auto& auMod = noxara.getAuMod();
    // The lane is made active first and its id read back, so the body switches the lane that AuMod
    // holds as active.
    auMod.setActiveLane (message.laneId);
    if (keyEditor != nullptr)
        keyEditor->toggleAuCon (auMod.getActiveLaneId());
}

void KeyEditorHub::onKeyEditorHubMsg (const KeyEditorHubMsg& message)
{
    if (keyEditor == nullptr)
        return;

    switch (message.kind)
    {
        case KeyEditorHubMsg::showVelocityLanes: keyEditor->showVelCon(); break;
        case KeyEditorHubMsg::hideVelocityLanes: keyEditor->hideVelCon(); break;
        case KeyEditorHubMsg::commandNoteModeOn: keyEditor->setCommandNoteWorkingMode (true); break;
        case KeyEditorHubMsg::commandNoteModeOff: keyEditor->setCommandNoteWorkingMode (false); break;
        default: break;
    }
}

// For a hub of 800 by 600, `top` is 30 - 20 = 10: the drag bar spans y 10 to 30, the body 30 to
// 570, and the border 10 to 570, framing both.
void KeyEditorHub::resized()
{
    const auto w = getWidth(), h = getHeight();
    const auto top = dragBarBottom - dragBarHeight;

    resizableBorder.setBounds (0, top, w, h - top - dragBarBottom);
    miniBar.setBounds (0, top, w, dragBarHeight);
    // Two pixels above the drag bar and two taller, so they stand out of it.
    undoButton.setBounds (15, top - 2, 20, dragBarHeight + 2);
    redoButton.setBounds (38, top - 2, 20, dragBarHeight + 2);

    if (keyEditor != nullptr)
        keyEditor->setBounds (0, dragBarBottom, w, h - dragBarBottom - bottomMargin);

    closeButton.setBounds (w - chromeButtonSize, 0, chromeButtonSize, chromeButtonSize);
    maximizeButton.setBounds (w - 65, 2, chromeButtonSize - 2, chromeButtonSize - 2);

    // The tabs start at the body's ruler: with 70 and a width of 800 they are 700 wide and end at
    // 770, where the close button begins.
    const auto left = keyEditor != nullptr ? keyEditor->getRulerLeft() : 0;
    auToolbar.setBounds (left, 0, w - chromeButtonSize - left, tabStripHeight);
    velTab.setBounds (left, h - bottomMargin, tabWidth, tabStripHeight);
    configButton.setBounds (w - tabWidth, h - bottomMargin, tabWidth, tabStripHeight);
}

// Records where the window was grabbed, which mouseDrag() needs to move it. The safe pointer turns
// null once the window is deleted, and both handlers then do nothing.
void KeyEditorHub::MiniBar::mouseDown (const juce::MouseEvent& e)
{
    if (auto* window = windowRef.getComponent())
        dragger.startDraggingComponent (window, e);
}

void KeyEditorHub::MiniBar::mouseDrag (const juce::MouseEvent& e)
{
    if (auto* window = windowRef.getComponent())
        dragger.dragComponent (window, e, nullptr);
}

void KeyEditorHub::MiniBar::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    g.setColour (juce::Colour (0xffcccccc));
    gfx::fillRoundedRect (g, bounds, 8.0f, true, true, false, false);
    g.setColour (juce::Colours::black);
    gfx::drawRoundedRect (g, bounds, 8.0f, 1.0f, true, true, false, false);
}
} // namespace nox
