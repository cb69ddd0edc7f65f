#pragma once

#include "products/nox/core/NoxTempoState.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace nox
{
// The tempo tray's three-position lever on a spring. Its one setting, the tempo state's
// togglePosition, sizes the tray (small at the top, middle, nearly the whole editor at the
// bottom) and sets how finely tempo is drawn (1 bpm, 0.5 bpm, unstepped).
class ToggleSizeKnob : public juce::Component, private juce::ValueTree::Listener
{
public:
    // The lever itself: a press or drag in its top, middle or bottom third picks that
    // position.
    class Lever : public juce::Component
    {
    public:
        explicit Lever (TogglePosition& position);
        ~Lever() override;

        void mouseDown (const juce::MouseEvent& e) override;
        void mouseDrag (const juce::MouseEvent& e) override;
        void resized() override;

        // Shows only the picture of the current position; another value changes nothing.
        void updateImg();
        // The picture shown: 1 top, 2 middle, 3 bottom, 0 none.
        int getShownPicture() const;

        std::function<void()> onChange;

    private:
        void pickAt (int y);

        std::unique_ptr<juce::Drawable> topPicture, middlePicture, bottomPicture;
        TogglePosition& position;
    };

    explicit ToggleSizeKnob (NoxTempoState& state);
    ~ToggleSizeKnob() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    TogglePosition getPosition() const { return position; }
    Lever& getLever() { return lever; }

private:
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& key) override;

    int basePlateHeight = 5, basePlateWidth = 40, springWidth = 34, springTop = 40, leverWidth = 45, leverHeight = 75;
    juce::Colour springColour { 0x99432918 };
    NoxTempoState& tempoState;
    TogglePosition position = TogglePosition::top;
    Lever lever;
    juce::ValueTree stateTree;
};
} // namespace nox
