#pragma once

#include "engine/gadget/GadgetButton.h"
#include "engine/gadget/GadgetLed.h"
#include "engine/product/IProductActionSender.h"
#include "engine/ui/CheckBox.h"
#include "products/trv/ActionOpenPart.h"
#include "products/trv/ScoreState.h"

namespace trv
{
// One part in the parts list: its box (whether it is exported), its lamp (pending, at work,
// done), its name, and "SIB" and "PDF", which open the part score in the host and the part's
// PDF on the desktop once they exist.
class PartItemWidget : public juce::Component, private juce::ValueTree::Listener
{
public:
    PartItemWidget (ScoreState::PartItem item, IProductActionSender& sender);
    ~PartItemWidget() override;

    // Box, lamp and buttons as the part stands now.
    void syncFromState();
    // Asks the host to open the part score.
    void openPart();
    // Opens the part's PDF when it exists.
    void openPdf();

    // The part score, and the PDF beside it; empty while the host has named no usable path.
    juce::File getSibFile() const;
    juce::File getPdfFile() const;

    ScoreState::PartItem getPartItem() const { return item; }
    ui::CheckBox& getCheckBox() { return checkBox; }
    GadgetLed& getLed() { return led; }
    GadgetButton& getSibButton() { return sibButton; }
    GadgetButton& getPdfButton() { return pdfButton; }
    // Where the name is written; a press there works the box.
    juce::Rectangle<int> getNameBox() const;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseEnter (const juce::MouseEvent&) override { repaint(); }
    void mouseExit (const juce::MouseEvent&) override { repaint(); }

private:
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    ScoreState::PartItem item;
    juce::ValueTree listenedTree;
    IProductActionSender& sender;
    ActionOpenPart openPartAction;
    ui::CheckBox checkBox;
    GadgetLed led;
    GadgetButton sibButton;
    GadgetButton pdfButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PartItemWidget)
};
} // namespace trv
