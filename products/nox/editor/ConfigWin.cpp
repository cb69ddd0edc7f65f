/*
 * Builds the preferences page and its button row, and turns clicks into messages for the window's
 * listener. Application messages take a separate path: the content sends them to the window, which
 * sends them on.
 */
#include "products/nox/editor/ConfigWin.h"

#include "engine/state/AppVersion.h"
#include "products/nox/lanes/AuPref.h"

namespace nox
{
ConfigWin::Content::Content (ConfigWin::Listener& l, INoxara& n)
    : noxara (n), preferencesPage (std::make_unique<au::pref::AuPref> (n)), listener (l)
{
    preferencesPage->loadCurrentValues();
    addAndMakeVisible (*preferencesPage);

    // Each report is the last thing its click does: message 0 makes the tool drop the window.
    saveButton.onClick = [this]
    {
        // Saving comes before the report, so a listener that reacts to it finds the preferences
        // already stored.
        preferencesPage->savePreferences();
        listener.onMessage (preferencesSaved);
        listener.onMessage (closeWindow);
    };
    cancelButton.onClick = [this] { listener.onMessage (closeWindow); };
    addAndMakeVisible (saveButton);
    addAndMakeVisible (cancelButton);

    // With 12 tabs the row starts at y = 12 * 40 + 130 = 610; resized() uses only its y and
    // height.
    layout["buttons"] = { 20, numTabs * 40 + 130, 560, 30 };
}

ConfigWin::Content::~Content() = default;

void ConfigWin::Content::resized()
{
    preferencesPage->setBounds (0, 0, getWidth(), getHeight() - 50);
    const auto buttons = layout["buttons"];
    cancelButton.setBounds (360, buttons.getY(), 60, buttons.getHeight());
    saveButton.setBounds (430, buttons.getY(), 150, buttons.getHeight());
}

juce::String ConfigWin::getTitle()
{
    return appInfo::getAppNameWithVersion() + " - Preferences";
}

ConfigWin::ConfigWin (Listener& l, INoxara& n)
    : juce::DocumentWindow (getTitle(), juce::Colour (backgroundColour), juce::DocumentWindow::closeButton, true),
      content (l, n),
      listener (l),
      noxara (n)
{
    setUsingNativeTitleBar (true);
    // The content is a member, so the window must not delete it.
    setContentNonOwned (&content, false);
    content.addListener (this);
}

ConfigWin::~ConfigWin()
{
    clearContentComponent();
}

void ConfigWin::resized()
{
    juce::DocumentWindow::resized();
    // Runs after the base class has laid the content out, replacing its size with a fixed height
    // of 840, whatever the window's height.
    content.setBounds (0, 0, getWidth(), numTabs * 40 + 360);
}

void ConfigWin::closeButtonPressed()
{
    listener.onMessage (closeWindow);
}

void ConfigWin::onAppMsg (const legacy::AppMsg& message)
{
    sendMessage (message);
}
} // namespace nox
