#pragma once

#include "engine/product/IProductActionSender.h"
#include "engine/ui/CheckBox.h"
#include "products/trv/PartListWidgetViewport.h"

namespace trv
{
// The parts window's side drawer: "SELECT ALL" with its box over the list of parts.
class Drawer : public juce::Component, private juce::ValueTree::Listener
{
public:
    Drawer (ScoreState scoreState, IProductActionSender& sender);
    ~Drawer() override;

    // Checked when every part is selected (and there is one), unchecked when none is, mixed
    // otherwise.
    void updateSelectAllCheckBox();
    // Selects every part for a checked box, deselects every part otherwise.
    void setSelectedStateForAllParts (ui::CheckBox::State state);

    ui::CheckBox& getSelectAllCheckBox() { return selectAll; }
    PartListWidgetViewport& getViewport() { return viewport; }
    // The "SELECT ALL" caption; a press on it works the box.
    juce::Rectangle<int> getCaptionBox() const;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent& event) override;

private:
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&) override { updateSelectAllCheckBox(); }
    void valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree&, int) override { updateSelectAllCheckBox(); }

    ScoreState scoreState;
    juce::ValueTree listenedTree;
    ui::CheckBox selectAll;
    PartListWidgetViewport viewport;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Drawer)
};
} // namespace trv
