#pragma once

#include "engine/gadget/GadgetButton.h"
#include "products/mrq/MrqState.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace mrq
{
// Three joined buttons choosing how large the diagram goes into the score: "Small", "Mid"
// and "Big". The one matching the state's size is lit.
class MrqDiagramSizeWidget : public juce::Component, private juce::ValueTree::Listener
{
public:
    explicit MrqDiagramSizeWidget (MrqState state);
    ~MrqDiagramSizeWidget() override;

    void syncFromState();
    void resized() override;

    GadgetButton& getSmallButton() { return small; }
    GadgetButton& getMidButton() { return mid; }
    GadgetButton& getBigButton() { return big; }

private:
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    MrqState state;
    GadgetButton small, mid, big;
    // A listener belongs to one ValueTree object, not to the tree it shares: this one is kept.
    juce::ValueTree listenedTree;
};
} // namespace mrq
