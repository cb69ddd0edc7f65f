#pragma once

#include "engine/gadget/GadgetButton.h"
#include "products/crv/LibraryChipContainer.h"
#include "products/crv/State.h"

#include <functional>

namespace crv
{
// One row of the clip library: the slot's number, its chip, "Store" (the active clip into
// the slot) and "Load" (the slot's clip back as the active clip, in its stored mode).
class ClipLibraryItemWidget : public juce::Component, public juce::ValueTree::Listener
{
public:
    using LoadCallback = std::function<void (const juce::var& clip, TransferMode mode)>;

    ClipLibraryItemWidget (State state, int number, LoadCallback onLoad);
    ~ClipLibraryItemWidget() override;

    void syncChipFromItem();
    void store();
    void load();

    void paint (juce::Graphics& g) override;
    void resized() override;
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& key) override;

    int getNumber() const { return number; }
    LibraryChipContainer& getChip() { return chip; }
    GadgetButton& getStoreButton() { return storeButton; }
    GadgetButton& getLoadButton() { return loadButton; }

private:
    void listenTo (juce::ValueTree tree);

    State state;
    int number;
    LoadCallback onLoad;
    juce::ValueTree itemTree;
    LibraryChipContainer chip;
    GadgetButton storeButton, loadButton;
};
} // namespace crv
