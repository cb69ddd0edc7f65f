/*
 * Draws the welcome page at fixed coordinates and turns its two buttons into messages for the
 * listener. The constructor fills the layout map that resized() reads, so the button row does not
 * depend on the component's size. The state tree is written only by the Continue button.
 */
#include "products/nox/core/WzPageWelcome.h"

#include "engine/state/AppVersion.h"
#include "engine/state/ProjectInfo.h"
#include "engine/gfx/FontTable.h"
#include "products/nox/core/NoxState.h"

#include <EngineImages.h>

namespace nox
{
WzPageWelcome::WzPageWelcome (juce::ValueTree state, WizardPage::Listener& l, INoxara& n)
    : WizardPage (l),
      noxState (std::move (state)),
      logo (juce::ImageCache::getFromMemory (EngineImages::nox_logo_png, (int) EngineImages::nox_logo_pngSize)),
      picture (juce::ImageCache::getFromMemory (EngineImages::toolsBunch_png, (int) EngineImages::toolsBunch_pngSize)),
      noxara (n)
{
    // Each report is the last thing its click does: the window may be gone afterwards.
    closeButton.onClick = [this] { listener.onMessage (closeApplication); };
    continueButton.onClick = [this]
    {
        // Written before the report, since the window may be gone after it. Without an undo
        // manager the change cannot be undone.
        noxState.setProperty (NoxState::welcomeWizardFinished, true, nullptr);
        listener.onMessage (continueWizard);
    };
    addAndMakeVisible (closeButton);
    addAndMakeVisible (continueButton);
    setWantsKeyboardFocus (true);

    const juce::Rectangle<float> content (28.0f, 28.0f, 550.0f, 340.0f);
    layout["content"] = content;
    // The bottom 40 pixels of the content: it ends at 28 + 340 = 368, so the row starts at 328.
    layout["buttons"] = { content.getX(), content.getBottom() - 40.0f, content.getWidth(), 40.0f };
}

juce::String WzPageWelcome::getBodyText()
{
    return "Congratulations on acquiring " + appInfo::getAppShortName() + "!\n"
           + "In order for this plugin to work, Sibelius Connect\nmust be enabled.\nTo do this, please go to\n\n"
             "File > Preferences > Input Devices.\n\nand tick the Sibelius Connect checkbox.\n(keep the default port: 1898)";
}

void WzPageWelcome::paint (juce::Graphics& g)
{
    // A component has to be showing to take the keyboard focus, which is too early in the
    // constructor; the first paint is used, and the flag keeps later paints from taking the focus
    // back.
    if (! focusTaken)
    {
        grabKeyboardFocus();
        focusTaken = true;
    }

    g.drawImageAt (logo, 28, 28);
    g.drawImageAt (picture, 394, 96);

    g.setColour (juce::Colours::black);
    gfx::setFont (g, gfx::fontStyle (19));
    g.drawFittedText ("Welcome!", { 28, 100, 180, 50 }, juce::Justification::topLeft, 1, 1.0f);

    juce::AttributedString body;
    body.append (getBodyText(), gfx::getFont (gfx::fontStyle (21)), juce::Colours::black);
    body.setJustification (juce::Justification::topLeft);
    body.draw (g, { 30.0f, 152.0f, 398.0f, 112.0f });

    gfx::setFont (g, gfx::fontStyle (0));
    g.setColour (juce::Colour (versionColour));
    g.drawFittedText ("version " + ProjectInfo::getVersionString(), { getWidth() - 110, 30, 90, 20 },
                      juce::Justification::topRight, 1);
}

void WzPageWelcome::resized()
{
    const auto buttons = layout["buttons"].toNearestInt();
    closeButton.setBounds (322, buttons.getY(), 116, buttons.getHeight());
    // Ends at 462 + 116 = 578, the right edge of the content (28 + 550), 24 pixels after the close
    // button.
    continueButton.setBounds (462, buttons.getY(), 116, buttons.getHeight());
}
} // namespace nox
