#pragma once

#include "products/nox/model/Staff.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace nox
{
// The strip at the bottom of a track header: dragging it gives the track a fixed height in
// 20-px steps, never below 120 px, written into the staff's metadata (the tracks area lays the
// rows out again from there).
class TrackHeightResizeHandle : public juce::Component
{
public:
    explicit TrackHeightResizeHandle (Staff staff);

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;

    static constexpr int step = 20;
    static constexpr int minHeight = 120;

private:
    Staff staff;
    int startHeight = 0;
    int startScreenY = 0;
};
} // namespace nox
