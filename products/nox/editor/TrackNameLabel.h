#pragma once

#include "products/nox/model/Staff.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace nox
{
// The staff's name at the top of a track header, lighter under the pointer; a press runs
// `onClick` (the header opens its properties panel with it).
class TrackNameLabel : public juce::Component
{
public:
    explicit TrackNameLabel (Staff staff);

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;

    bool isHovered() const { return hovered; }

    std::function<void (const juce::MouseEvent&)> onClick;

private:
    Staff staff;
    bool hovered = false;
};
} // namespace nox
