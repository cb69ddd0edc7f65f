#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace nox
{
// The key editor window's full-screen button: a click switches the window in or out of full
// screen. Its picture says what a click does: corners pointing inwards while the window is
// full screen; otherwise a window frame, which turns into corners pointing outwards under the
// pointer.
class MaximizeButton : public juce::TextButton
{
public:
    explicit MaximizeButton (juce::ResizableWindow& window);

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void clicked() override;
    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;

    static constexpr juce::uint32 baseColour = 0xff999999;

private:
    juce::ResizableWindow& window;
    bool hovered = false;
    juce::Image maximizeImage, maximizeHoverImage, minimizeImage;
};
} // namespace nox
