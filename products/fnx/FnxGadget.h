#pragma once

#include "engine/gadget/Gadget2.h"
#include "engine/gadget/GadgetButton.h"
#include "engine/gadget/GadgetMainButton.h"
#include "engine/ui/CheckBox.h"
#include "products/fnx/FnxOptionsPanel.h"
#include "products/fnx/FnxScoreState.h"
#include "products/fnx/FnxStemListView.h"
#include "products/fnx/FnxState.h"

#include <functional>
#include <memory>

namespace fnx
{
// The stem export tool's window: the score's stems, the export folder, the buttons that add
// a stem from the host's selection, choose or show the folder, tick every stem and start the
// export, and a drawer with the export options. It holds handles of the tool's two trees (not
// copies), so what it edits is what the tool stores and sends; it never talks to the host.
// The close callback is Gadget2's onClose.
class FnxGadget : public Gadget2, public juce::ValueTree::Listener
{
public:
    FnxGadget (FnxState options, FnxScoreState scoreState);
    ~FnxGadget() override;

    std::function<void()> onAddStem;
    std::function<void()> onExport;
    std::function<void (int stemId)> onRemoveStem;

    FnxState getOptions() const { return options; }
    FnxScoreState getScoreState() const { return scoreState; }

    // A folder chooser; a folder chosen becomes the export folder.
    void selectFolder();
    // Opens the export folder in the file manager when it exists.
    void openExportFolder();
    void syncFromStateToggleAllCheckBox();
    void setSelectedStateForAllStems (ui::CheckBox::State state);

    void afterResized() override;
    void paintOverlays (juce::Graphics& g) override;
    void visibilityChanged() override;
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child) override;
    void valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int index) override;

    FnxStemListView& getStemList() { return stemList; }
    FnxOptionsPanel& getOptionsPanel() { return optionsPanel; }
    GadgetButton& getOptionsButton() { return optionsButton; }
    GadgetButton& getAddButton() { return addButton; }
    GadgetButton& getSelectFolderButton() { return selectFolderButton; }
    GadgetButton& getShowButton() { return showButton; }
    GadgetMainButton& getMainButton() { return mainButton; }
    ui::CheckBox& getToggleAllBox() { return toggleAllBox; }

private:
    void refreshFromScoreState();

    FnxState options;
    FnxScoreState scoreState;
    juce::ValueTree scoreTree; // the handle listened on
    FnxStemListView stemList { scoreState };
    GadgetButton optionsButton, addButton, selectFolderButton, showButton;
    GadgetMainButton mainButton;
    ui::CheckBox toggleAllBox;
    FnxOptionsPanel optionsPanel { options };
    std::unique_ptr<juce::FileChooser> folderChooser;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FnxGadget)
};
} // namespace fnx
