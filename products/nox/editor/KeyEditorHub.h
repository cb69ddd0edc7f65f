#pragma once

#include "products/nox/editor/CloseButton.h"
#include "products/nox/editor/KeyEditor.h"
#include "products/nox/editor/MaximizeButton.h"
#include "products/nox/editor/RedoButton.h"
#include "products/nox/editor/UndoButton.h"
#include "products/nox/lanes/AuToolbar.h"
#include "products/nox/lanes/AuToolbarMsgListener.h"
#include "products/nox/lanes/KeyEditorHubMsgListener.h"
#include "products/nox/lanes/VelTab.h"

#include <memory>

namespace nox
{
class INoxara;

// The key editor window's content: the body framed by the window's chrome. Above the body, a
// drag bar with undo and redo, the automation tabs, the full-screen and close buttons; below
// it, the velocity tab and the configuration button; around it, a border that resizes the
// window. The tabs' messages become lane switches of the body. The hub paints nothing itself:
// the window stays transparent wherever no child covers it.
class KeyEditorHub : public juce::Component,
                     public au::AuToolbarMsgListener,
                     private KeyEditorHubMsgListener
{
public:
    // The strip across the top: dragging it moves the window.
    class MiniBar : public juce::Component
    {
    public:
        void setWindow (juce::Component* window) { windowRef = window; }

        void mouseDown (const juce::MouseEvent& e) override;
        void mouseDrag (const juce::MouseEvent& e) override;
        void paint (juce::Graphics& g) override;

    private:
        juce::Component::SafePointer<juce::Component> windowRef;
        juce::ComponentDragger dragger;
    };

    // Resizes the window from its edges and corners, within the constrainer's limits; it
    // paints nothing.
    class ResizableBorder : public juce::ResizableBorderComponent
    {
    public:
        using juce::ResizableBorderComponent::ResizableBorderComponent;
        void paint (juce::Graphics&) override {}
    };

    KeyEditorHub (INoxara& noxara, juce::DocumentWindow& window, KeyEditorContext context);
    ~KeyEditorHub() override;

    // After the preferences were saved: the automation configuration and its tabs are read again.
    void refreshPreferences();

    // A press on an automation tab switches the body to that lane or back off it.
    virtual void onAuToolbarMsg (const au::AuToolbarMsg& message);
    // The velocity tab's show and hide.
    virtual void onKeyEditorHubMsg (const KeyEditorHubMsg& message);

    KeyEditor& getKeyEditor() { return *keyEditor; }
    CloseButton& getCloseButton() { return closeButton; }
    MaximizeButton& getMaximizeButton() { return maximizeButton; }
    juce::TextButton& getConfigButton() { return configButton; }
    ResizableBorder& getResizableBorder() { return resizableBorder; }
    MiniBar& getMiniBar() { return miniBar; }
    ve::VelTab& getVelTab() { return velTab; }
    au::AuToolbar& getAuToolbar() { return auToolbar; }
    UndoButton& getUndoButton() { return undoButton; }
    RedoButton& getRedoButton() { return redoButton; }

    void resized() override;

private:
    void onMessage (const au::AuToolbarMsg& message) override { onAuToolbarMsg (message); }
    void onMessage (const KeyEditorHubMsg& message) override { onKeyEditorHubMsg (message); }

    std::unique_ptr<KeyEditor> keyEditor;
    CloseButton closeButton;
    MaximizeButton maximizeButton;
    juce::TextButton configButton;
    INoxara& noxara;

    int dragBarHeight = 20;
    int dragBarBottom = 30;
    int bottomMargin = 30;
    int tabWidth = 40;
    int tabStripHeight = 30;
    int chromeButtonSize = 30;

    ResizableBorder resizableBorder;
    juce::ComponentBoundsConstrainer constrainer;
    MiniBar miniBar;
    ve::VelTab velTab;
    au::AuToolbar auToolbar;
    UndoButton undoButton;
    RedoButton redoButton;
};
} // namespace nox
