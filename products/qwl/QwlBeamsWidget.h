#pragma once

#include "engine/GadgetButton.h"
#include "products/qwl/QwlState.h"

#include <array>

namespace qwl
{
// Four buttons side by side for "Beams2" to "Beams5": a press writes its name into "beams",
// and only the button of the state's value is lit.
class QwlBeamsWidget : public juce::Component, private juce::ValueTree::Listener
{
public:
    explicit QwlBeamsWidget (QwlState state);
    ~QwlBeamsWidget() override;

    GadgetButton& getButton (int beams) { return buttons[(size_t) beams]; }

    void resized() override;

private:
    void syncFromState();
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    QwlState state;
    juce::ValueTree listenedTree;
    std::array<GadgetButton, 4> buttons;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QwlBeamsWidget)
};
} // namespace qwl
