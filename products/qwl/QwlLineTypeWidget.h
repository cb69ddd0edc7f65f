#pragma once

#include "engine/GadgetButton.h"
#include "products/qwl/QwlState.h"

#include <array>

namespace qwl
{
// Three buttons side by side for the glissando's line, "Straight", "Wavy" and "Gliss", each
// showing its line: a press writes its name into "lineType", and only the state's one is lit.
class QwlLineTypeWidget : public juce::Component, private juce::ValueTree::Listener
{
public:
    explicit QwlLineTypeWidget (QwlState state);
    ~QwlLineTypeWidget() override;

    GadgetButton& getButton (int lineType) { return buttons[(size_t) lineType]; }

    void resized() override;

private:
    void syncFromState();
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    QwlState state;
    juce::ValueTree listenedTree;
    std::array<GadgetButton, 3> buttons;
    std::array<juce::Image, 3> images;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QwlLineTypeWidget)
};
} // namespace qwl
