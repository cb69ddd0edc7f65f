/*
 * Declares the column of library rows, which owns its slots and finds them by number.
 */
#pragma once

#include "products/crv/ClipLibraryItemWidget.h"

#include <memory>
#include <vector>

namespace crv
{
// The five library slots, numbered 1 to 5, top down.
class ClipLibraryWidget : public juce::Component
{
public:
    ClipLibraryWidget (State state, ClipLibraryItemWidget::LoadCallback onLoad);

    void resized() override;

    // The number counts from 1 and is not checked: it must lie between 1 and
    // ClipLibrary::numberOfSlots.
    ClipLibraryItemWidget& getSlot (int number) { return *slots[(size_t) (number - 1)]; }

    static constexpr int rowHeight = 35;
    // Distance between row tops; 37 - 35 leaves a gap of 2 pixels.
    static constexpr int rowPitch = 37;

private:
    std::vector<std::unique_ptr<ClipLibraryItemWidget>> slots;
};
} // namespace crv
