#pragma once

#include "products/qwl/QwlState.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace qwl
{
// A preview of the pedal diagram the tool writes into the score: a base line split after the
// left foot's three pedals, with each pedal's mark above it (flat), across it (natural) or
// below it (sharp), on a white card. It follows "pedaling" wherever it is written.
class QwlPedalDiagram : public juce::Component, private juce::ValueTree::Listener
{
public:
    static constexpr float diagramWidth = 74.0f;
    static constexpr float diagramHeight = 26.0f;

    explicit QwlPedalDiagram (QwlState state);
    ~QwlPedalDiagram() override;

    void paint (juce::Graphics& g) override;

private:
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    QwlState state;
    juce::ValueTree listenedTree;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QwlPedalDiagram)
};
} // namespace qwl
