#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace nox
{
// The key editor body as the window's hub sees it.
class IKeyEditor : public juce::Component
{
public:
    ~IKeyEditor() override = default;

    virtual void refreshPreferences() = 0;
    virtual void showVelCon() = 0;
    virtual void setCommandNoteWorkingMode (bool on) = 0;
    // The x where the hub starts the automation tab strip and the velocity tab.
    virtual int getRulerLeft() = 0;
    virtual int calcInitialWidth (int proposedWidth) = 0;
};
} // namespace nox
