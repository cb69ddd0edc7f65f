#pragma once

#include "products/nox/model/KeyEditorState.h"
#include "products/nox/editor/EditToolbarButton.h"
#include "products/nox/editor/SnapToolbar.h"

#include <memory>

namespace nox
{
class INoxara;

// The left part of the main toolbar: the pointer and phantom-note tool buttons, which switch
// the key editor state's active tool, and the snap toolbar. Its background turns dark green
// while the phantom tool is active. The key editor always opens with the pointer tool.
class EditToolbar : public juce::Component, private juce::ValueTree::Listener
{
public:
    EditToolbar (KeyEditorState& keyEditorState, INoxara& noxara);
    ~EditToolbar() override;

    // Builds both tool buttons anew, each writing its tool into the state when clicked.
    void setupToolButtons();
    int calcWidth() const { return 240; }

    EditToolbarButton& getPointerButton() { return *pointerButton; }
    EditToolbarButton& getPhantomButton() { return *phantomButton; }
    SnapToolbar& getSnapToolbar() { return snapToolbar; }

    void paint (juce::Graphics& g) override;
    void resized() override;

    static constexpr juce::uint32 pointerColour = 0xff666666;
    static constexpr juce::uint32 phantomColour = 0xff009640;

private:
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void showActiveTool();
    KeyEditorActiveTool readActiveTool() const;

    KeyEditorState& keyEditorState;
    [[maybe_unused]] INoxara& noxara;
    std::unique_ptr<EditToolbarButton> pointerButton;
    std::unique_ptr<EditToolbarButton> phantomButton;
    SnapToolbar snapToolbar;
};
} // namespace nox
