#pragma once

#include "products/trv/ScoreState.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace trv
{
// The export's progress in the window's head: "EXPORTING" with the part at work and its place
// among the selected parts, or "EXPORT FINISHED"; nothing while no run is going. It follows
// the score state and lets the mouse through to the window beneath.
class StatusInfoWidget : public juce::Component, private juce::ValueTree::Listener
{
public:
    explicit StatusInfoWidget (ScoreState scoreState);
    ~StatusInfoWidget() override;

    // Reads the status and the part at work again.
    void update();

    const juce::String& getTitle() const { return title; }
    const juce::String& getDetail() const { return detail; }

    void paint (juce::Graphics& g) override;

private:
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    ScoreState scoreState;
    juce::ValueTree listenedTree;
    juce::String title;
    juce::String detail;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StatusInfoWidget)
};
} // namespace trv
