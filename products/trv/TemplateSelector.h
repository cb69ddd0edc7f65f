#pragma once

#include "engine/gadget/GadgetButton.h"
#include "products/trv/State.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace trv
{
// The part template: a field with the template's file name and "Select", which picks another
// template file with the file chooser.
class TemplateSelector : public juce::Component, private juce::ValueTree::Listener
{
public:
    static constexpr int selectButtonWidth = 80;

    explicit TemplateSelector (State state);
    ~TemplateSelector() override;

    // Opens the chooser; a chosen file that exists becomes the part template, anything else
    // (a cancel included) changes nothing.
    void selectFile();

    // The last element of the template's path, as the field shows it.
    juce::String getShownName() const;
    GadgetButton& getSelectButton() { return selectButton; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    State state;
    juce::ValueTree listenedTree;
    GadgetButton selectButton;
    std::unique_ptr<juce::FileChooser> chooser;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TemplateSelector)
};
} // namespace trv
