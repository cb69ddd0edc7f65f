#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace nox::au
{
// One tab of the automation tab strip: a coloured label with rounded top corners that
// brightens under the mouse and reports a press.
class AuTab : public juce::Component
{
public:
    AuTab();

    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;

    std::function<void()> onClick;
    bool hover = false;
    int laneId = 0;
    juce::Colour colour { 0xff999999 };
    juce::String label;
};
} // namespace nox::au
