#pragma once

#include "products/tzq/State.h"
#include "products/tzq/StringTuningWidget.h"

#include <array>
#include <memory>

namespace tzq
{
// The six open-string selectors, string 6 at the left, over a drawn guitar neck. A pick
// writes the state's tuning at once; the selectors follow every change of it.
class GuitarTuningWidget : public juce::Component, private juce::ValueTree::Listener
{
public:
    explicit GuitarTuningWidget (State state);
    ~GuitarTuningWidget() override;

    // Selector i shows the open pitch of string 6 - i, quietly.
    void syncFromState();

    StringTuningWidget& getSelectorForString (int stringNumber) { return *selectors[(size_t) (6 - stringNumber)]; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void paintNeck (juce::Graphics& g);
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    State state;
    std::array<std::unique_ptr<StringTuningWidget>, 6> selectors;
    juce::ValueTree listenedTree;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GuitarTuningWidget)
};
} // namespace tzq
