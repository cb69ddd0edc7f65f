#pragma once

#include "products/crv/TransferMode.h"

#include <juce_data_structures/juce_data_structures.h>

namespace crv
{
// One stored slot of the clip library (CLIP_LIBRARY_ITEM): its number, the clip as JSON
// text and the mode the clip was stored in.
class ClipLibraryItem
{
public:
    static const juce::Identifier type;
    static const juce::Identifier number;
    static const juce::Identifier chipContent;
    static const juce::Identifier transferMode;

    explicit ClipLibraryItem (juce::ValueTree tree);

    juce::ValueTree getTree() const { return tree; }

    // -1 when the item has no number.
    int getNumber() const;

    void setChipContentVar (const juce::var& clip);
    // Void when absent, empty or unreadable.
    juce::var getChipContentVar() const;

    TransferMode getTransferMode() const;
    void setTransferMode (TransferMode mode);

private:
    juce::ValueTree tree;
};
} // namespace crv
