#pragma once

#include "products/nox/core/WizardPage.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <map>

namespace nox
{
class INoxara;

// The welcome page: the logo, a picture of the tools, what the host needs switched on for the
// tool to work, the version, and the buttons "Close" and "Continue". "Continue" records in the
// tool's state that the welcome was confirmed.
class WzPageWelcome : public juce::Component, public WizardPage
{
public:
    WzPageWelcome (juce::ValueTree noxState, WizardPage::Listener& listener, INoxara& noxara);

    void paint (juce::Graphics& g) override;
    void resized() override;

    juce::TextButton& getCloseButton() { return closeButton; }
    juce::TextButton& getContinueButton() { return continueButton; }

    static juce::String getBodyText();

    static constexpr juce::uint32 versionColour = 0xff666666;

private:
    juce::ValueTree noxState;
    juce::Image logo;
    juce::Image picture;
    juce::TextButton closeButton { "Close" };
    juce::TextButton continueButton { "Continue" };
    std::map<juce::String, juce::Rectangle<float>> layout;
    bool focusTaken = false;
    INoxara& noxara;
};
} // namespace nox
