#pragma once

#include "engine/kit/Kit.h"
#include "engine/gui/VexaLookAndFeel.h"
#include "engine/platform/SingleInstance.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The application object. It shows no window of its own: it owns the kernel, decides at
// launch between setup mode (install the score-side scripts and quit) and normal work,
// and leads the quit.
class KitApp : public juce::JUCEApplication
{
public:
    KitApp();
    ~KitApp() override;

    const juce::String getApplicationName() override;
    const juce::String getApplicationVersion() override;
    // JUCE's own single-instance check never hands the command line over on Linux, so the
    // application keeps one instance itself (platform::SingleInstance).
    bool moreThanOneInstanceAllowed() override { return true; }
    void initialise (const juce::String& commandLine) override;
    void shutdown() override;
    void anotherInstanceStarted (const juce::String& commandLine) override;
    void systemRequestedQuit() override;

    // True when the command line holds a setup switch anywhere, in any letter case.
    static bool hasSetupSwitch (const juce::String& commandLine);

private:
    void runSetup();

    bool setupMode = false;
    bool launchedWithoutSetupSwitch = true;
    VexaLookAndFeel lookAndFeel;
    std::unique_ptr<Kit> kit;
    std::unique_ptr<platform::SingleInstance> singleInstance;
};
