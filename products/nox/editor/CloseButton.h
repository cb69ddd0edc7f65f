#pragma once

#include "engine/legacy/AppMsgSender.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace nox
{
// The key editor window's red close button: a cross on a rounded red square that lights up
// under the pointer. Its click is wired by the window.
class CloseButton : public juce::TextButton, public legacy::AppMsgSender
{
public:
    CloseButton();

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;

    static constexpr juce::uint32 baseColour = 0xffff1a30;

private:
    int hovered = 0;
    juce::Image image;
};
} // namespace nox
