#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace gui
{
// A zoom control drawn as a ribbed drum seen from the side. Dragging along it turns the drum
// and moves the value between the minimum and the maximum around the centre; pulling the
// pointer well away sideways puts it back to the centre. The value can be bound to a
// property of a value tree.
class Zoomer : public juce::Component, public juce::ValueTree::Listener
{
public:
    Zoomer();
    ~Zoomer() override;

    void setValueRange (float min, float max, float centre);

    // Takes effect at the next resize.
    void setVertical (bool vertical);

    // Clamped into the range; no notification, no repaint.
    void setValue (float newValue);

    // Clamped into the range for display; the bound property and onChange get the value as given.
    void setValueAndTrigger (float newValue);

    void attachProperty (juce::ValueTree tree, juce::Identifier property);

    float getValue() const { return value; }

    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;

    std::function<void (float)> onChange;

private:
    float clampToRange (float v) const;
    float angleOf (float v) const;
    // The position of a rib at the drum angle along the control's axis.
    float ribPosition (float angle) const;
    void writeBoundProperty (float v);

    static constexpr float pi = juce::MathConstants<float>::pi;

    bool vertical = false;
    float minimum = 0.0f;
    float maximum = 100.0f;
    float centre = 50.0f;
    int insetX = 1; // across the axis of a horizontal control
    int insetY = 4; // along it
    float tickSpacing = 8.0f;
    float fullTurn = 2.0f * pi;
    float maxAngle = 0.4f * pi;
    float value = 0.0f;
    float radius = 0.0f;
    float tickAngle = 0.0f; // 0 while the control is too short to have ribs
    float dragStartAngle = 0.0f;
    juce::ValueTree boundTree;
    juce::Identifier property;
};
} // namespace gui
