/*
 * Shows one library slot and moves clips between it and the tool's state. Storing writes the
 * active clip into the slot's tree, and the change messages of that tree redraw the chip, so
 * store() leaves the chip alone. Loading goes the other way: it reads the slot afresh and hands
 * clip and mode to the callback. The row listens to one item tree at a time, and that handle stays
 * invalid until the row has found or created its item.
 */
#include "products/crv/ClipLibraryItemWidget.h"

#include "engine/gfx/FontTable.h"
#include "products/crv/Constants.h"
#include "products/crv/JsonObject.h"

namespace crv
{
ClipLibraryItemWidget::ClipLibraryItemWidget (State stateToUse, int slotNumber, LoadCallback loadCallback)
    : state (std::move (stateToUse)), number (slotNumber), onLoad (std::move (loadCallback))
{
    storeButton.text = "Store";
    loadButton.text = "Load";
    storeButton.onClick = [this] { store(); };
    loadButton.onClick = [this] { load(); };
    addAndMakeVisible (chip);
    addAndMakeVisible (storeButton);
    addAndMakeVisible (loadButton);

    // A slot without an item gets none here: the lookup creates nothing, itemTree stays invalid
    // and the chip starts empty.
    if (auto item = ClipLibrary (state.getTree().getChildWithName (ClipLibrary::type)).findItemByNumber (number))
        listenTo (item->getTree());
    syncChipFromItem();
}

ClipLibraryItemWidget::~ClipLibraryItemWidget()
{
    itemTree.removeListener (this);
}

void ClipLibraryItemWidget::listenTo (juce::ValueTree tree)
{
    itemTree.removeListener (this);
    itemTree = std::move (tree);
    // JUCE ties a listener to the handle it was added to, not to the data behind it. It therefore
    // goes on the member, as one added to the parameter would vanish with it.
    itemTree.addListener (this);
}

void ClipLibraryItemWidget::syncChipFromItem()
{
    if (! itemTree.isValid())
        return chip.clearContent();

    const ClipLibraryItem item (itemTree);
    const auto clip = item.getChipContentVar();
    if (isJsonObject (clip))
        chip.setContent (clip, item.getTransferMode());
    else
        chip.clearContent();
}

void ClipLibraryItemWidget::store()
{
    const auto clip = state.getActiveChipContentVar();
    if (! isJsonObject (clip))
        return;

    auto item = state.getOrCreateClipLibrary().getOrCreateItemByNumber (number);
    // Listening starts before the two writes, so that a slot created just now also gets its chip
    // from their change messages.
    listenTo (item.getTree());
    item.setTransferMode (state.getTransferMode());
    item.setChipContentVar (clip);
}

void ClipLibraryItemWidget::load()
{
    const auto item = ClipLibrary (state.getTree().getChildWithName (ClipLibrary::type)).findItemByNumber (number);
    if (! item)
        return;
    const auto clip = item->getChipContentVar();
    if (isJsonObject (clip) && onLoad)
        onLoad (clip, item->getTransferMode());
}

void ClipLibraryItemWidget::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& key)
{
    // The chip is drawn from clip and mode together, so a change to either one redraws it.
    if (tree == itemTree && (key == ClipLibraryItem::chipContent || key == ClipLibraryItem::transferMode))
        syncChipFromItem();
}

void ClipLibraryItemWidget::paint (juce::Graphics& g)
{
    g.setColour (Constants::kDrawerBackground.brighter (0.25f));
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 3.0f);
    g.setColour (Constants::kDrawerLabelColor);
    g.setFont (gfx::getFont (gfx::fontStyle (25)));
    g.drawText (juce::String (number), juce::Rectangle<int> (5, 0, 10, getHeight()), juce::Justification::centredLeft);
}

void ClipLibraryItemWidget::resized()
{
    const auto w = getWidth(), h = getHeight();
    chip.setBounds (20, 5, 45, h - 10);
    storeButton.setBounds (w - 95, 5, 40, h - 10);
    loadButton.setBounds (w - 50, 5, 40, h - 10);
}
} // namespace crv
