#pragma once

#include "products/mrq/MrqFingering.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace mrq
{
// The open or muted marker above one string of the fingerboard editor. A click steps it
// through no mark, muted ("X") and open ("O").
class MrqStringModeComp : public juce::Component
{
public:
    void setStringNumber (int number) { stringNumber = number; }
    // No repaint: the editor repaints once after syncing every marker.
    void setStringMode (MrqFingering::StringMode mode) { stringMode = mode; }

    int getStringNumber() const { return stringNumber; }
    MrqFingering::StringMode getStringMode() const { return stringMode; }

    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;

    // (string, the mode it asks for)
    std::function<void (int, MrqFingering::StringMode)> onStringModeChanged;

private:
    int stringNumber = 0;
    MrqFingering::StringMode stringMode = MrqFingering::NoMark;
    juce::Colour colour { 0xff666666 };
    bool hovered = false;
};
} // namespace mrq
