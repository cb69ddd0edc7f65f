#pragma once

#include "products/qwl/QwlPedalPosition.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace qwl
{
// One harp pedal on the pedalboard: a dark track with a knob at the top (flat), middle
// (natural) or bottom (sharp). Pressing or dragging in a third of its height moves the knob
// there and reports a change of position.
class QwlPedalboardSlider : public juce::Component
{
public:
    static constexpr int trackWidth = 12;
    // How far the knob's centre stays from the ends of the track.
    static constexpr int knobMargin = 10;

    QwlPedalboardSlider();
    ~QwlPedalboardSlider() override;

    // Store only; the caller repaints.
    void setNoteName (juce::String name) { noteName = std::move (name); }
    void setPosition (QwlPedalPosition newPosition) { position = newPosition; }
    QwlPedalPosition getPosition() const { return position; }
    juce::String getNoteName() const { return noteName; }

    // The position a point at y picks on a slider of the given height: the top third flat,
    // the bottom third sharp, natural between.
    static QwlPedalPosition positionAt (int y, int height);

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

    // Called with the pedal's name and its new position when a press or drag moves the knob.
    std::function<void (juce::String, QwlPedalPosition)> onChange;

private:
    void moveTo (float y);

    juce::Image knob;
    juce::String noteName;
    QwlPedalPosition position = QwlPedalPosition::natural;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QwlPedalboardSlider)
};
} // namespace qwl
