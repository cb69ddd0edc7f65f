#pragma once

#include "engine/gadget/GadgetButton.h"
#include "products/qwl/QwlState.h"

#include <functional>
#include <memory>
#include <vector>

namespace qwl
{
// A row of buttons without text for the names of one text key of the state: a press writes
// its button's name into the key, and only the button of the name the state reads as is lit.
// The outer buttons round their outer corners. Subclasses draw the faces.
class QwlChoiceRow : public juce::Component, private juce::ValueTree::Listener
{
public:
    // The index of the button a stored text lights; texts that name nothing give the default.
    using Reader = std::function<int (const juce::String&)>;

    QwlChoiceRow (QwlState state, juce::Identifier key, juce::StringArray names, Reader indexOf);
    ~QwlChoiceRow() override;

    GadgetButton& getButton (int index) { return *buttons[(size_t) index]; }
    int getNumButtons() const { return (int) buttons.size(); }

    // Equal widths of width / count in whole pixels, side by side from the left.
    void resized() override;

private:
    void syncFromState();
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    juce::ValueTree tree;
    juce::Identifier key;
    Reader indexOf;
    std::vector<std::unique_ptr<GadgetButton>> buttons;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QwlChoiceRow)
};
} // namespace qwl
