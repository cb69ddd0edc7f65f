/*
 * Builds one row per slot number on the same state and load callback, then stacks the rows by
 * number: slot 3 starts at 37 * (3 - 1) = 74.
 */
#include "products/crv/ClipLibraryWidget.h"

namespace crv
{
ClipLibraryWidget::ClipLibraryWidget (State state, ClipLibraryItemWidget::LoadCallback onLoad)
{
    for (int number = 1; number <= ClipLibrary::numberOfSlots; ++number)
    {
        slots.push_back (std::make_unique<ClipLibraryItemWidget> (state, number, onLoad));
        addAndMakeVisible (*slots.back());
    }
}

void ClipLibraryWidget::resized()
{
    for (auto& slot : slots)
        slot->setBounds (0, rowPitch * (slot->getNumber() - 1), getWidth(), rowHeight);
}
} // namespace crv
