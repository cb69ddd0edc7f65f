#pragma once

#include "engine/gui/ICombo.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace gui
{
// One row of the first-generation drop-down's list.
class ComboOption : public juce::Component
{
public:
    ComboOption (juce::String id, juce::String text, ICombo& owner);
    ~ComboOption() override;

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    // Closes the list, then selects this row's id; the selection's callback may delete the
    // drop-down and this row with it, so nothing follows it.
    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics& g) override;

    const juce::String& getId() const { return id; }
    const juce::String& getText() const { return text; }

private:
    juce::String id;
    juce::String text;
    ICombo& owner;
    juce::Colour restFill { 0xff666666 }, restText { 0xffffffff };
    juce::Colour hoverFill { 0xffcccccc }, hoverText { 0xff333333 };
    bool hover = false;
};
} // namespace gui
