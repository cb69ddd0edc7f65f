#pragma once

#include "engine/gadget/Gadget2.h"
#include "engine/gadget/GadgetButton.h"
#include "engine/product/IProductActionSender.h"
#include "products/trv/Constants.h"
#include "products/trv/Drawer.h"
#include "products/trv/ScoreState.h"
#include "products/trv/State.h"
#include "products/trv/StatusInfoWidget.h"
#include "products/trv/TemplateSelector.h"

#include <functional>
#include <memory>

namespace trv
{
// The parts tool's window: the export status and "Cancel" in the head; the template, "Create
// Parts", the PDF buttons, "Open Folder" and "Options" in the body; the parts list in a drawer
// at the right. It holds handles of the tool's two trees (not copies), so what it shows is what
// the tool works on; the buttons call the tool through the callbacks below, the close callback
// is Gadget2's onClose.
class TrvGadget : public Gadget2, private juce::ValueTree::Listener
{
public:
    TrvGadget (State state, ScoreState scoreState, IProductActionSender& sender);
    ~TrvGadget() override;

    std::function<void()> onCreateParts;
    std::function<void()> onCancel;
    std::function<void()> onMakePdfs;
    std::function<void()> onMakePdfFullScore;

    State getToolState() const { return state; }
    ScoreState getScoreState() const { return scoreState; }
    IProductActionSender& getSender() { return sender; }

    // The folder "parts" beside the score's file; empty while the score names no existing file.
    juce::File getPartsDir() const;
    // "Parts PDFs" lit, "Cancel" and "Open Folder" enabled as the trees stand.
    void syncFromState();

    GadgetButton& getCreatePartsButton() { return createPartsButton; }
    GadgetButton& getCancelButton() { return cancelButton; }
    GadgetButton& getOpenFolderButton() { return openFolderButton; }
    GadgetButton& getOptionsButton() { return optionsButton; }
    GadgetButton& getPartsPdfsButton() { return partsPdfsButton; }
    GadgetButton& getScorePdfButton() { return scorePdfButton; }
    StatusInfoWidget& getStatusInfo() { return statusInfo; }
    TemplateSelector& getTemplateSelector() { return templateSelector; }
    Drawer& getDrawer() { return *drawer; }

    void afterResized() override;
    void paintOverlays (juce::Graphics& g) override;

    static constexpr juce::uint32 kMainColor = Constants::kMainColor;
    static constexpr juce::uint32 kMainColorDark = Constants::kMainColorDark;
    static constexpr juce::uint32 kOverlayColor = Constants::kOverlayColor;

private:
    void updateCancelButton();
    void updateOpenFolderButton();
    void updatePartsPdfsButton();

    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&) override { updateOpenFolderButton(); }
    void valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree&, int) override { updateOpenFolderButton(); }

    State state;
    ScoreState scoreState;
    IProductActionSender& sender;
    juce::ValueTree stateTree;
    juce::ValueTree scoreTree;

    GadgetButton createPartsButton;
    GadgetButton cancelButton;
    GadgetButton openFolderButton;
    GadgetButton optionsButton;
    GadgetButton partsPdfsButton;
    GadgetButton scorePdfButton;
    StatusInfoWidget statusInfo;
    TemplateSelector templateSelector;
    std::unique_ptr<Drawer> drawer;
    juce::Image logo;
    juce::Image isoImage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TrvGadget)
};
} // namespace trv
