#pragma once

#include "products/nox/core/WzPageWelcome.h"

namespace nox
{
class INoxara;

// The welcome window: a window with the platform's title bar (close button only) that shows
// the welcome page and passes its choice, or a click on the title bar's close button, to its
// listener.
class WizardWin : public juce::DocumentWindow, public WizardPage::Listener
{
public:
    enum class Mode : int
    {
        welcome = 1,
    };

    // The window passes the page's choice on unchanged, so it reports in the page's terms:
    // 0 continue, 1 close the application.
    using MessageType = WizardPage::MessageType;
    using Listener = WizardPage::Listener;

    static constexpr int width = 600;
    static constexpr int height = 400;
    static constexpr juce::uint32 backgroundColour = 0xfff0f0f0;

    WizardWin (juce::ValueTree noxState, Listener& listener, INoxara& noxara);
    ~WizardWin() override;

    // Sets the title again and shows the mode's page, without resizing the window to it.
    void setMode (Mode mode);
    Mode getMode() const { return mode; }

    // The flag is not set: the window shows again at the next first opening.
    void closeButtonPressed() override;
    void onMessage (WizardPage::MessageType message) override;

    WzPageWelcome& getWelcomePage() { return welcomePage; }

    static juce::String getTitle();

private:
    WzPageWelcome welcomePage;
    Listener& listener;
    INoxara& noxara;
    Mode mode = Mode::welcome;
    juce::ValueTree noxState;
};
} // namespace nox
