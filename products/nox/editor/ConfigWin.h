#pragma once

#include "engine/legacy/AppMsgListener.h"
#include "engine/legacy/AppMsgSender.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <map>
#include <memory>

namespace nox
{
class INoxara;
namespace au::pref { class AuPref; }

// The main tool's preferences window, where the user sets up the automation tabs. It never
// destroys itself: it reports to its listener (0 close the window, 1 the preferences were
// saved), and passes the application messages of its content on to its own listeners.
class ConfigWin : public juce::DocumentWindow, public legacy::AppMsgSender, public legacy::AppMsgListener
{
public:
    enum MessageType : int
    {
        closeWindow = 0,
        preferencesSaved = 1,
    };

    // Not to be confused with the listeners of the application messages, which the window
    // and its content take as message senders.
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void onMessage (MessageType message) = 0;
    };

    // The window's content: the preferences page, showing the values current when it was
    // built, above a row with "Cancel" and "Save Preferences".
    class Content : public juce::Component, public legacy::AppMsgSender
    {
    public:
        Content (ConfigWin::Listener& listener, INoxara& noxara);
        ~Content() override;

        void resized() override;

        juce::TextButton& getSaveButton() { return saveButton; }
        juce::TextButton& getCancelButton() { return cancelButton; }
        au::pref::AuPref& getPreferencesPage() { return *preferencesPage; }

    private:
        INoxara& noxara;
        std::unique_ptr<au::pref::AuPref> preferencesPage;
        std::map<juce::String, juce::Rectangle<int>> layout;
        juce::TextButton saveButton { "Save Preferences" };
        juce::TextButton cancelButton { "Cancel" };
        ConfigWin::Listener& listener;
    };

    // The number of automation tabs the window lays out.
    static constexpr int numTabs = 12;
    static constexpr int width = 600;
    static constexpr juce::uint32 backgroundColour = 0xfff0f0f0;

    ConfigWin (Listener& listener, INoxara& noxara);
    ~ConfigWin() override;

    static int getDefaultHeight() { return numTabs * 40 + 180; }
    static juce::String getTitle();

    void resized() override;
    void closeButtonPressed() override;
    void onAppMsg (const legacy::AppMsg& message) override;

    Content& getContent() { return content; }

private:
    Content content;
    Listener& listener;
    INoxara& noxara;
};
} // namespace nox
