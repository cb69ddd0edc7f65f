/*
 * Treats the active tool in the key editor state as the single source of truth. A click only
 * writes that property; the tree listener then marks the matching button and repaints the
 * background, so a tool change made elsewhere shows up in the same way.
 */
#include "products/nox/editor/EditToolbar.h"

#include <EngineImages.h>
#include <NoxaraBinaryData.h>

namespace nox
{
EditToolbar::EditToolbar (KeyEditorState& state, INoxara& n)
    : keyEditorState (state), noxara (n), snapToolbar (state)
{
    // The buttons have to exist before the listener is added, because the property write below can
    // call showActiveTool(), which dereferences both.
    setupToolButtons();
    addAndMakeVisible (*pointerButton);
    addAndMakeVisible (*phantomButton);
    addAndMakeVisible (snapToolbar);
    keyEditorState.tree.addListener (this);

    // Whatever tool the score's metadata held, the editor opens with the pointer.
    keyEditorState.tree.setProperty (KeyEditorState::activeTool,
                                     KeyEditorActiveTool (KeyEditorActiveTool::pointer).toString(), nullptr);
    // A write that leaves the property unchanged notifies nobody, so the first display cannot rely
    // on the listener.
    showActiveTool();
}

EditToolbar::~EditToolbar()
{
    keyEditorState.tree.removeListener (this);
}

void EditToolbar::setupToolButtons()
{
    struct ToolButtonRow
    {
        // Refers to the member itself, so filling a row's slot fills pointerButton or
        // phantomButton.
        std::unique_ptr<EditToolbarButton>& slot;
        KeyEditorActiveTool::Value tool;
        const unsigned char* icon;
        std::size_t iconSize;
        juce::uint32 colour;
    };

    const ToolButtonRow rows[] {
        { pointerButton, KeyEditorActiveTool::pointer, Noxara_BinaryData::pointer_png, Noxara_BinaryData::pointer_pngSize, pointerColour },
        { phantomButton, KeyEditorActiveTool::phantom, EngineImages::tabPhantom_png, EngineImages::tabPhantom_pngSize, phantomColour },
    };

    for (const auto& row : rows)
    {
        row.slot.reset();
        // A new button is not yet a child of the toolbar: the constructor adds it and resized()
        // places it.
        row.slot = std::make_unique<EditToolbarButton>();
        auto& button = *row.slot;
        button.setToolId (row.tool);
        button.setButtonImage (juce::ImageCache::getFromMemory (row.icon, static_cast<int> (row.iconSize)));
        button.setColor (juce::Colour (row.colour));
        // The tool is captured by value because the rows are gone once this method returns.
        // Without an undo manager, switching tools is not an undoable step.
        button.onClick = [this, tool = row.tool]
        {
            keyEditorState.tree.setProperty (KeyEditorState::activeTool, KeyEditorActiveTool (tool).toString(), nullptr);
        };
    }
}

KeyEditorActiveTool EditToolbar::readActiveTool() const
{
    return KeyEditorActiveTool::fromString (keyEditorState.tree[KeyEditorState::activeTool].toString());
}

void EditToolbar::showActiveTool()
{
    const auto active = readActiveTool().value;

    for (auto* button : { pointerButton.get(), phantomButton.get() })
    {
        button->selected = button->getToolId() == active ? 1 : 0;
        button->repaint();
    }

    repaint();
}

void EditToolbar::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    if (tree.hasType (KeyEditorState::KEY_EDITOR_STATE) && property == KeyEditorState::activeTool)
        showActiveTool();
}

void EditToolbar::paint (juce::Graphics& g)
{
    const auto base = juce::Colour (readActiveTool().value == KeyEditorActiveTool::phantom ? phantomColour : pointerColour);
    g.fillAll (base.darker (0.6f));
}

void EditToolbar::resized()
{
    // Stays at 0 for a toolbar lower than 4 px, which would otherwise give a negative height.
    const auto buttonHeight = juce::jmax (0, getHeight() - 4);
    pointerButton->setBounds (2, 2, 34, buttonHeight);
    phantomButton->setBounds (pointerButton->getRight() + 2, 2, 34, buttonHeight);
    snapToolbar.setBounds (122, 0, juce::jmax (0, getWidth() - 120), getHeight());
}
} // namespace nox
