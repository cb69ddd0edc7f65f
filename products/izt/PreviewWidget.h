#pragma once

#include "products/izt/State.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace izt
{
// The group being built, drawn at half size on a white card as it will stand before a note in
// a staff space: its left edge 20 pixels in, its centre line on the card's middle. It follows
// every change of the group.
class PreviewWidget : public juce::Component, private juce::ValueTree::Listener
{
public:
    explicit PreviewWidget (State state);
    ~PreviewWidget() override;

    void paint (juce::Graphics& g) override;

    bool hasDrawing() const { return drawable != nullptr; }
    // Where the sprite is drawn, in the widget's coordinates; empty without a drawing.
    juce::Rectangle<float> getDrawingBounds() const;

private:
    void syncFromActiveGroup();
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    State state;
    juce::ValueTree tree;
    std::unique_ptr<juce::Drawable> drawable;
    float centerYSpc = 0.0f;
    float widthSpc = 0.0f;
    float heightSpc = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PreviewWidget)
};
} // namespace izt
