#pragma once

#include "products/qwl/QwlPedalboardSlider.h"
#include "products/qwl/QwlState.h"

#include <map>
#include <memory>

namespace qwl
{
// The seven pedal sliders in pedal order, D C B | E F G A, with each pedal's name under it
// and a sharp or flat sign beside the name when the pedal is not natural. Moving a slider
// writes "pedaling"; any change of "pedaling", from anywhere, moves the sliders.
class QwlPedalboard : public juce::Component, private juce::ValueTree::Listener
{
public:
    static constexpr int sliderWidth = 20;
    static constexpr int gap = 10;
    // The strip under the sliders for the names and signs.
    static constexpr int nameStripHeight = 30;

    explicit QwlPedalboard (QwlState state);
    ~QwlPedalboard() override;

    // Null for a name that is not a pedal.
    QwlPedalboardSlider* getSlider (const juce::String& pedal) const;

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void syncStateLocally();
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    // The left edge of slider i: the two feet's pedals are set apart by one more gap.
    static int sliderX (int index);

    QwlState state;
    juce::ValueTree listenedTree;
    std::map<juce::String, std::unique_ptr<QwlPedalboardSlider>> sliders;
    juce::Image sharpImage;
    juce::Image flatImage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QwlPedalboard)
};
} // namespace qwl
